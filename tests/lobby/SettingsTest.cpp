// The settings dialog: each toggle switches its volume between 1.0 and 0.0, stores it and
// applies it at once; a volume that is not exactly 1.0 shows "off"; feedback asks the host.
#include "LobbyFixture.h"

#include "data/SettingsKeys.h"
#include "dialogs/SettingPopView.h"

#include "engine/audio/AudioEngine.h"
#include "engine/input/MenuItem.h"

namespace lobbytest {
namespace {

class Settings : public LobbyTest {
protected:
    // Opens the dialog straight on the current screen's layer, without a button of the game
    // screen, and runs the pop-in frames before any toggle is tapped.
    SettingPopView* openSettings()
    {
        SettingPopView* settings = openPopUp<SettingPopView>(BasePopView::currentScreenLayer());
        game->frames(kPopInFrames);
        return settings;
    }
};

TEST_F(Settings, TogglesStartFromTheStoredVolumes)
{
    boot();
    // Stored before the dialog opens, because the toggles take their first state from the profile.
    // Index 0 means on and index 1 off, so 0.5 has to give 1.
    profile().setFloat(SettingsKeys::kEffectVolume, 0.5f);
    SettingPopView* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->getEffectsToggle()->getSelectedIndex(), 1u) << "0.5 is not on";
    // The test leaves the music volume alone, and its toggle shows on: one stored volume does not
    // affect the other's toggle.
    EXPECT_EQ(settings->getMusicToggle()->getSelectedIndex(), 0u);
}

TEST_F(Settings, EachToggleStoresAndAppliesItsVolumeAndTwoPressesRestoreIt)
{
    boot();
    SettingPopView* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    eng::AudioEngine& audio = eng::AudioEngine::instance();

    // A press has to change three things together: the stored volume, the audio engine's volume
    // and the toggle's index. If one lagged behind, the dialog, the sound and the next start would
    // disagree.
    tap(*settings->getEffectsToggle());
    EXPECT_EQ(profile().getFloat(SettingsKeys::kEffectVolume), 0.f);
    EXPECT_EQ(audio.effectsVolume(), 0.f);
    EXPECT_EQ(audio.backgroundMusicVolume(), 1.f) << "the music is the other toggle's";
    EXPECT_EQ(settings->getEffectsToggle()->getSelectedIndex(), 1u);
    // The second press goes from 0.0 back to exactly 1.0, the one value that shows as on.
    tap(*settings->getEffectsToggle());
    EXPECT_EQ(profile().getFloat(SettingsKeys::kEffectVolume), 1.f);
    EXPECT_EQ(audio.effectsVolume(), 1.f);
    EXPECT_EQ(settings->getEffectsToggle()->getSelectedIndex(), 0u);

    // The effects are back at 1.0 by now, so the last check of this test shows that the music
    // toggle leaves them alone.
    tap(*settings->getMusicToggle());
    EXPECT_EQ(profile().getFloat(SettingsKeys::kBgmVolume), 0.f);
    EXPECT_EQ(audio.backgroundMusicVolume(), 0.f);
    EXPECT_EQ(audio.effectsVolume(), 1.f);
}

TEST_F(Settings, FeedbackAsksTheHost)
{
    boot();
    SettingPopView* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    // Taken after the dialog is open, so the comparison holds only what the feedback button sends.
    const size_t before = sentCount();
    tap(*settings->getFeedbackButton());
    game->frames(2);
    EXPECT_EQ(sentSince(before, "feedback"), (std::vector<std::string>{R"({"msg_type":"feedback"})"}));
    tap(*settings->getCloseButton());
    EXPECT_EQ(theOpen<SettingPopView>(), nullptr);
}

} // namespace
} // namespace lobbytest
