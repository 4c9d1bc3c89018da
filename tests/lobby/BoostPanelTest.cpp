// The boost panel opened by the bottom bar's boost button: its gem rule, choosing and
// clearing a boost, the buy button, one panel at a time, the boost kept over a restart,
// and the flow charging the gems spin by spin or dropping a boost they cannot pay.
#include "LobbyFixture.h"

#include "base/PlayCounters.h"
#include "data/SettingsKeys.h"
#include "data/SpinJournal.h"
#include "dialogs/StorePopView.h"
#include "screen/BoostPanel.h"
#include "screen/GameBottomView.h"
#include "screen/GameFlow.h"
#include "widgets/ZKAtlasNumber.h"
#include "widgets/ZKImage.h"
#include "widgets/ZKRadioBtn.h"

#include "engine/render/TextureCache.h"

#include <array>

namespace lobbytest {
namespace {

// Opens the panel by tapping the bottom bar, then reads the outcome from the level's boost, the
// bar's mark, the profile, the player's gems and the spin journal. Boosts run from 2 to 5 and a
// boost's place in the radio group is its number less kLowest, while 1 means no boost. Gems have
// to be set before the panel opens, as the tests compare its buttons with the gems held at that
// moment. A choice closes the panel, so a test that chooses again opens it again.
constexpr int kLowest = 2;
constexpr int kHighest = 5;

class BoostPanelTest : public LobbyTest {
protected:
    /// Taps the bottom bar's boost button and lets the panel pop in; the open panel or null.
    BoostPanel* openPanel()
    {
        // The tap runs one frame of its own; the further 30 outlast the 0.35 s entrance, so that
        // later taps meet a panel at rest.
        tap(*screen().getBottomView()->getBoostBtn());
        game->frames(kPopInFrames);
        return panel();
    }
    // Looked up afresh on each call, so a closed panel shows as null instead of a stale pointer.
    BoostPanel* panel() const { return dynamic_cast<BoostPanel*>(screen().getPopLayer()->getChildByTag(BoostPanel::kTag)); }
    int boost() const { return game->level().getBoost(); }
    // addGems takes a difference, not a total: going from 20 gems to 7 adds -13. The ASSERT needs
    // a function that returns void.
    void setGems(float gems) const { ASSERT_TRUE(user()->addGems(gems - user()->getGems())); }
    /// The journal's record of the last spin.
    static SSpinEntry lastRecord()
    {
        const std::vector<SSpinEntry> recent = SpinJournal::recent(1);
        return recent.empty() ? SSpinEntry{} : recent.front();
    }
    ZKImage& mark() const { return *screen().getBottomView()->getBoostMark(); }
};

TEST_F(BoostPanelTest, TheBoostButtonOpensOnePanelAtItsPlace)
{
    boot();
    BoostPanel* opened = openPanel();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->getPosition(), eng::Vec2(41.f, 64.f));
    EXPECT_EQ(opened->getZOrder(), BasePopView::kZOrder);
    EXPECT_FALSE(opened->isModal());
    EXPECT_EQ(opened->getGemLabel()->getValue(), user()->getGems());
    EXPECT_EQ(opened->getBoostGroup().getSltIndex(), -1) << "no boost yet";

    tap(*screen().getBottomView()->getBoostBtn());
    game->frames(kPopInFrames);
    EXPECT_EQ(open<BoostPanel>().size(), 1u) << "a second tap opens no second panel";
    tap(*opened->getCloseButton());
    EXPECT_EQ(panel(), nullptr);
}

// One row: what the player has before the panel opens and which buttons must then answer.
struct GemCase {
    float gems;
    int chosen;                      ///< the boost in play when the panel opens
    std::array<bool, 4> enabled;     ///< boosts 2 to 5
};

// A class of its own, so that the parameter rows apply to the TEST_P alone and the plain tests
// stay on BoostPanelTest.
class BoostPanelGems : public BoostPanelTest, public ::testing::WithParamInterface<GemCase> {};

TEST_P(BoostPanelGems, ABoostAboveTheWholeGemsIsDisabledAndTheChosenOneSelected)
{
    const GemCase& c = GetParam();
    boot();
    setGems(c.gems);
    // Set on the screen directly, because a tap could not choose a boost the gems don't cover,
    // such as 4 with 3 gems.
    screen().setBoost(c.chosen);
    BoostPanel* opened = openPanel();
    ASSERT_NE(opened, nullptr);
    for (int b = kLowest; b <= kHighest; ++b) {
        ZKRadioBtn* button = opened->getBoostButton(b);
        EXPECT_EQ(button->isEnabled(), c.enabled[static_cast<size_t>(b - kLowest)]) << "boost " << b;
        // Selection follows the boost in play even when its button is disabled: with 3 gems and
        // boost 4, button 4 is both.
        EXPECT_EQ(button->isSlt(), b == c.chosen) << "boost " << b;
    }
    // A chosen boost of 1 has no button, and 1 - kLowest would index the array at -1.
    if (c.chosen >= kLowest) {
        ZKRadioBtn* chosen = opened->getBoostButton(c.chosen);
        const bool affordable = c.enabled[static_cast<size_t>(c.chosen - kLowest)];
        // Chosen but more than the gems pay: red.
        EXPECT_EQ(chosen->getImage()->getColor(), affordable ? ZKRadioBtn::kSelectedColor : ZKRadioBtn::kSelectedDisabledColor);
    }
}

// Rows sit on both sides of the limits. Only whole gems count: 4.9 enables boosts 2, 3 and 4 but
// not 5, whereas exactly 5 enables all four.
INSTANTIATE_TEST_SUITE_P(Cases, BoostPanelGems,
                         ::testing::Values(GemCase{0.f, 1, {false, false, false, false}},
                                           GemCase{1.f, 1, {false, false, false, false}},
                                           GemCase{2.f, 2, {true, false, false, false}},
                                           GemCase{3.f, 4, {true, true, false, false}},
                                           GemCase{4.9f, 5, {true, true, true, false}},
                                           GemCase{5.f, 3, {true, true, true, true}},
                                           GemCase{40.f, 1, {true, true, true, true}}));

TEST_F(BoostPanelTest, ATapChoosesABoostATapOnTheChosenOneClearsIt)
{
    boot();
    tap(*openPanel()->getBoostButton(3));
    EXPECT_EQ(boost(), 3);
    EXPECT_EQ(panel(), nullptr) << "every tap closes the panel";
    EXPECT_TRUE(mark().isVisible());
    EXPECT_EQ(mark().getTexture(), eng::TextureCache::instance().addImage("common/x3.png"));
    EXPECT_EQ(profile().getInt(SettingsKeys::kBoost), 3);

    tap(*openPanel()->getBoostButton(5));
    EXPECT_EQ(boost(), 5);

    BoostPanel* again = openPanel();
    // The group counts from 0, so boost 5 is index 5 - 2 = 3.
    EXPECT_EQ(again->getBoostGroup().getSltIndex(), 5 - kLowest);
    tap(*again->getBoostButton(5));
    EXPECT_EQ(boost(), 1);
    EXPECT_FALSE(mark().isVisible());
    // Clearing stores 1 instead of leaving the old 5, which the next start would otherwise bring
    // back.
    EXPECT_EQ(profile().getInt(SettingsKeys::kBoost), 1);
}

TEST_F(BoostPanelTest, WithOneGemOnlyBuyAndCloseAnswer)
{
    boot();
    setGems(1.f);
    BoostPanel* opened = openPanel();
    tap(*opened->getBoostButton(2));
    EXPECT_EQ(boost(), 1);
    // Compared with the same pointer, which also rules out a panel that closed and was replaced by
    // a new one.
    EXPECT_EQ(panel(), opened) << "a disabled boost is no tap";

    tap(*opened->getBuyButton());
    EXPECT_EQ(panel(), nullptr);
    game->frames(kPopInFrames);
    BuyGemPopView* store = theOpen<BuyGemPopView>();
    ASSERT_NE(store, nullptr) << "the buy button opens the gem store";
    EXPECT_TRUE(store->isModal());
}

TEST_F(BoostPanelTest, AChosenBoostOutlastsARestart)
{
    GameHarness::Options options;
    TempDir dir;
    // Both boots get the same profile path, and the directory outlives them, so the second start
    // reads what the first one saved.
    options.profilePath = dir.file("profile.db");
    boot(options);
    tap(*openPanel()->getBoostButton(4));
    boot(options);
    EXPECT_EQ(boost(), 4);
    EXPECT_TRUE(mark().isVisible());
}

TEST_F(BoostPanelTest, ASpinClosesTheOpenPanel)
{
    boot();
    ASSERT_NE(openPanel(), nullptr);
    // Called directly in place of a whole spin, so the closing is tested without reels or a gem
    // charge.
    screen().setNotDisturb(true);
    EXPECT_EQ(panel(), nullptr) << "the boost is fixed for the spin that starts";
}

TEST_F(BoostPanelTest, EachSpinPaysItsBoostInGemsWithItsRecord)
{
    boot();
    // Seven gems cover two spins at boost 3 and leave a remainder: 7 - 3 = 4, then 4 - 3 = 1. The
    // boost is chosen once and stays for the second spin.
    setGems(7.f);
    tap(*openPanel()->getBoostButton(3));
    ASSERT_TRUE(game->spinOnce());
    EXPECT_FLOAT_EQ(user()->getGems(), 4.f);
    EXPECT_EQ(lastRecord().boost, 3);
    EXPECT_EQ(lastRecord().gems, 3);
    ASSERT_TRUE(game->spinOnce());
    EXPECT_FLOAT_EQ(user()->getGems(), 1.f);
    EXPECT_EQ(PlayCounters::getInst()->count(EPlayedFeature::BoostedSpins), 2);

    // One gem cannot pay the third: the spin runs unboosted, the player is told.
    ASSERT_TRUE(game->spinOnce());
    // The spin that drops the boost takes nothing, not even the one gem left, and its record
    // carries boost 1 at 0 gems.
    EXPECT_FLOAT_EQ(user()->getGems(), 1.f);
    EXPECT_EQ(boost(), 1);
    EXPECT_EQ(lastRecord().boost, 1);
    EXPECT_EQ(lastRecord().gems, 0);
    EXPECT_EQ(game->logCount("boost x3 off: 1 gems"), 1u);
    // Still 2, as a spin whose boost was dropped does not count as boosted.
    EXPECT_EQ(PlayCounters::getInst()->count(EPlayedFeature::BoostedSpins), 2);
}

} // namespace
} // namespace lobbytest
