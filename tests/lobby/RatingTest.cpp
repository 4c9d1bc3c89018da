// The rating prompt's states: a spin that ends at player level 3 or above makes the prompt
// due; it opens once on the game screen; yes asks the host for the store page and waits for
// the player to come back, when the thank-you pays 50000 coins; any other answer ends it.
#include "LobbyFixture.h"

#include "core/ViewMgr.h"
#include "data/SettingsKeys.h"
#include "dialogs/RatePopView.h"

#include "engine/scene/ParticleSystem.h"

namespace lobbytest {
namespace {

constexpr float kThanks = 50000.f;

class Rating : public LobbyTest {
protected:
    /// Boots a player of `level` with the rating state `state`.
    void bootPlayer(int level, int state)
    {
        boot();
        profile().setInt(SettingsKeys::kLevel, level);
        user()->initData();
        user()->setRateState(state);
    }

    int state() const { return user()->getRateState(); }
};

TEST_F(Rating, ASpinEndingAtLevelThreeOrAboveMakesThePromptDue)
{
    const std::pair<int, int> levelToState[] = {{2, ERateState::NotAsked}, {3, ERateState::Due}, {7, ERateState::Due}};
    for (const auto& [level, expected] : levelToState) {
        SCOPED_TRACE(level);
        bootPlayer(level, ERateState::NotAsked);
        ASSERT_TRUE(game->spinOnce());
        EXPECT_EQ(state(), expected);
        EXPECT_EQ(profile().getInt(SettingsKeys::kRateState), expected);
    }
}

TEST_F(Rating, APromptThatIsDueOpensOnceAndItsCloseButtonEndsIt)
{
    bootPlayer(3, ERateState::NotAsked);
    ASSERT_TRUE(game->spinOnce());
    ASSERT_EQ(state(), ERateState::Due);
    game->frames(1);
    RatePopView* prompt = theOpen<RatePopView>();
    ASSERT_NE(prompt, nullptr) << "the game screen has been on for more than a second";
    game->frames(kPopInFrames);
    tap(*prompt->getCloseButton());
    EXPECT_EQ(theOpen<RatePopView>(), nullptr);
    EXPECT_EQ(state(), ERateState::Finished);

    user()->setRateState(ERateState::Due);
    game->advance(2.0);
    EXPECT_EQ(theOpen<RatePopView>(), nullptr) << "once per process";
}

TEST_F(Rating, NoneOpensInTheFirstSecondOfTheScreen)
{
    boot();
    user()->setRateState(ERateState::Due);
    // The screen came back from the background: its seconds count starts again.
    game->background();
    game->foreground();
    game->frames(30);
    EXPECT_EQ(theOpen<RatePopView>(), nullptr);
    game->frames(31);
    EXPECT_NE(theOpen<RatePopView>(), nullptr);
}

TEST_F(Rating, YesOpensTheStorePageAndTheThankYouPaysOnceThePlayerIsBack)
{
    bootPlayer(4, ERateState::Due);
    game->frames(1);
    RatePopView* prompt = theOpen<RatePopView>();
    ASSERT_NE(prompt, nullptr);
    game->frames(kPopInFrames);
    const size_t before = sentCount();
    tap(*prompt->getYesButton());
    EXPECT_EQ(state(), ERateState::Agreed);
    EXPECT_EQ(theOpen<RatePopView>(), nullptr);
    game->frames(3);
    EXPECT_EQ(sentSince(before, "open_in_appstore"),
              (std::vector<std::string>{R"({"msg_type":"open_in_appstore","method":"rate"})"}));

    game->advance(2.0);
    EXPECT_EQ(theOpen<RateFinishPopView>(), nullptr) << "the player has not been to the store yet";
    game->background(); // the store page covers the game
    game->foreground();
    EXPECT_EQ(state(), ERateState::ThanksDue);
    game->advance(1.1);
    RateFinishPopView* thanks = theOpen<RateFinishPopView>();
    ASSERT_NE(thanks, nullptr);
    EXPECT_EQ(thanks->getCloseButton(), nullptr);
    game->frames(kPopInFrames);

    const double coins = user()->getCoins();
    tap(*thanks->getYesButton());
    EXPECT_FLOAT_EQ(user()->getCoins(), coins + kThanks);
    EXPECT_EQ(state(), ERateState::Finished);
    EXPECT_EQ(theOpen<RateFinishPopView>(), nullptr);
    EXPECT_EQ(open<eng::ParticleSystem>().size(), 1u) << "coins spray over the screen";
    user()->setRateState(ERateState::ThanksDue);
    game->advance(2.0);
    EXPECT_EQ(theOpen<RateFinishPopView>(), nullptr) << "once per process";
}

TEST_F(Rating, AfterAScreenChangeTheThankYouWaitsForTheGameScreen)
{
    bootPlayer(3, ERateState::Agreed);
    str_replaceView_param atOnce;
    atOnce.duration = 0.f;
    // Another screen (the level map's place): "main_view_changed" makes the thank-you due.
    auto* elsewhere = new BaseMainView();
    elsewhere->createView();
    ViewMgr::getInst()->replaceMainView(elsewhere, atOnce);
    EXPECT_EQ(state(), ERateState::ThanksDue);
    game->advance(0.5);
    SEventParameters longAfter;
    longAfter.value = 30;
    CEventsManager::getInst()->dispatchEvent("on_tick", &longAfter);
    EXPECT_FALSE(RateFinishPopView::wasShown()) << "not on another screen";

    auto* back = new GameMainView();
    back->createView();
    ViewMgr::getInst()->replaceMainView(back, atOnce);
    game->advance(1.1);
    ASSERT_NE(game->gameScreen(), nullptr);
    EXPECT_NE(theOpen<RateFinishPopView>(), nullptr) << "back on the game screen";
}

TEST_F(Rating, OnlyAnAgreedPlayerMovesOnToTheThankYou)
{
    for (int other : {ERateState::NotAsked, ERateState::Due, ERateState::Finished}) {
        bootPlayer(3, other);
        game->background();
        game->foreground();
        CEventsManager::getInst()->dispatchEvent("main_view_changed");
        EXPECT_EQ(state(), other);
    }
}

} // namespace
} // namespace lobbytest
