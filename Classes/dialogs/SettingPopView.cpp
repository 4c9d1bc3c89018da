// The settings dialog's toggles and feedback button.
#include "dialogs/SettingPopView.h"

#include "base/EventsManager.h"
#include "base/ZKSceneTools.h"
#include "data/SettingsKeys.h"
#include "widgets/UIFactory.h"
#include "widgets/ZKSimpleButton.h"

#include "engine/audio/AudioEngine.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"

namespace {

// Builds the settings dialog and turns clicks on its toggles into volumes that are both stored and
// heard. The stored value is the state that counts: a toggle's picture is set from it once, when
// the dialog is built, and each click works out the next volume from the stored one, not from the
// toggle. All three controls report to the same click handler, which tells them apart by pointer.
constexpr const char* kBackground = "main/settings.png";
constexpr const char* kOnImage = "main/on.png";
constexpr const char* kOffImage = "main/off.png";
constexpr const char* kFeedbackImage = "main/feedback.png";
const eng::Vec2 kEffectsPos{476.f, 318.f};
const eng::Vec2 kMusicPos{476.f, 204.f};
const eng::Vec2 kFeedbackPos{476.f, 90.f};
// These are positions in the picture list that addToggle hands to create, on first and off second;
// reordering that list without them would show every toggle reversed.
constexpr size_t kOnState = 0;
constexpr size_t kOffState = 1;
constexpr float kFeedbackDelay = 0.02f;

bool isOn(float volume)
{
    return volume == 1.0f;
}

// Switches the volume under `key`, stores it and hands it to the audio engine with `apply`.
void switchVolume(const char* key, void (eng::AudioEngine::*apply)(float))
{
    const float volume = isOn(ZKSceneTools::loadFloat(key)) ? 0.0f : 1.0f;
    ZKSceneTools::saveFloat(key, volume);
    (eng::AudioEngine::instance().*apply)(volume);
}

} // namespace

void SettingPopView::setupRequestView()
{
    setBgAndCloseBtn(kBackground, true);
    effectsToggle = addToggle(SettingsKeys::kEffectVolume, kEffectsPos);
    musicToggle = addToggle(SettingsKeys::kBgmVolume, kMusicPos);
    feedbackButton = UIFactory::getInst()->createSimpleButton(kFeedbackImage, popMenu, kFeedbackPos, eng::Vec2(0.5f, 0.5f));
    feedbackButton->setTarget(this, ENG_MENU_HANDLER(SettingPopView::onClick));
}

eng::MenuItemToggle* SettingPopView::addToggle(const char* volumeKey, const eng::Vec2& position)
{
    eng::MenuItemToggle* toggle = eng::MenuItemToggle::create(
        {eng::MenuItemSprite::createWithFiles(kOnImage), eng::MenuItemSprite::createWithFiles(kOffImage)}, this,
        ENG_MENU_HANDLER(SettingPopView::onClick));
    toggle->setSelectedIndex(isOn(ZKSceneTools::loadFloat(volumeKey)) ? kOnState : kOffState);
    toggle->setPosition(position);
    popMenu->addChild(toggle);
    return toggle;
}

void SettingPopView::onClick(eng::Ref* sender)
{
    // The base handler gets each click first, whoever sent it; a sender that is none of the three
    // controls below gets nothing more here.
    BasePopView::onClick(sender);
    if (sender == effectsToggle) {
        switchVolume(SettingsKeys::kEffectVolume, &eng::AudioEngine::setEffectsVolume);
    } else if (sender == musicToggle) {
        switchVolume(SettingsKeys::kBgmVolume, &eng::AudioEngine::setBackgroundMusicVolume);
    } else if (sender == feedbackButton) {
        CEventsManager::getInst()->dispatchEvent("on_send_feedback", nullptr, kFeedbackDelay);
    }
}
