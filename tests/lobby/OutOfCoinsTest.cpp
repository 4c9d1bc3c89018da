// A player whose coins no longer cover the bet: auto-spin ends there, one out-of-coins
// dialog offers the hour bonus (its countdown or its collect button), a lower bet the coins
// still cover and the coin store, and each of them leads on.
#include "LobbyFixture.h"

#include "base/PlayCounters.h"
#include "data/SettingsKeys.h"
#include "dialogs/HourBonus.h"
#include "dialogs/MainMenuHourBonus.h"
#include "dialogs/OutOfCoinsPopView.h"
#include "dialogs/StorePopView.h"
#include "screen/GameBottomView.h"
#include "screen/GameSlotMachine.h"
#include "screen/SpinBtn.h"
#include "widgets/ZKAtlasNumber.h"
#include "widgets/ZKLabel.h"

namespace lobbytest {
namespace {

// The bet ladder's first steps (MaxBetConfig.csv).
constexpr float kBets[] = {500.f, 1000.f, 2000.f, 5000.f};

class OutOfCoins : public LobbyTest {
protected:
    /// Boots on level 2 with the bet at `betIndex`, `coins` and the hour bonus due or not.
    void bootBroke(int betIndex, float coins, bool hourBonusDue)
    {
        boot();
        game->level().setBetIndex(betIndex);
        screen().refreshTotalBet();
        ASSERT_TRUE(user()->addCoins(coins - user()->getCoins(), ECoinSource::Stake));
        // Just collected, the bonus counts down a full hour.
        profile().setInt(SettingsKeys::kHourBonusTime, hourBonusDue ? 1 : static_cast<int>(kNow));
        screen().getHourBonus()->refreshTime();
    }
    OutOfCoinsPopView* dialog() const { return theOpen<OutOfCoinsPopView>(); }
    SpinBtn& spinButton() const { return *game->spinButton(); }
};

TEST_F(OutOfCoins, HoldingSpinWithTooFewCoinsEndsAutoSpinAndOpensOneDialog)
{
    bootBroke(1, kBets[1] - 1.f, false);
    ASSERT_TRUE(game->holdIntoAutoSpin());
    game->frames(5);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(spinButton().getState(), SpinBtn::kStateNormal) << "auto-spin ended with the unpaid spin";
    EXPECT_FALSE(screen().getSlotMachine()->isAutoSpinMode());
    EXPECT_EQ(game->reels()->getState(), ESlotMachineIdle);
    EXPECT_FLOAT_EQ(user()->getCoins(), kBets[1] - 1.f) << "no stake taken";
    EXPECT_TRUE(open<BuyCoinPopView>().empty()) << "the store waits behind the dialog's button";

    // Nothing spins by itself meanwhile, and the dialog's veil takes the next tap on SPIN.
    game->advance(10.0);
    game->tap(spinButton());
    game->frames(5);
    EXPECT_EQ(game->spinCount(), 0u);
    EXPECT_EQ(open<OutOfCoinsPopView>().size(), 1u);

    // Coins bought: one tap is one spin, nothing left of the old auto-spin.
    dialog()->removeFromParent();
    ASSERT_TRUE(user()->addCoins(100000.f, ECoinSource::Reward));
    ASSERT_TRUE(game->spinOnce());
    game->advance(5.0);
    EXPECT_EQ(game->spinCount(), 1u);
    EXPECT_EQ(spinButton().getState(), SpinBtn::kStateNormal);
}

struct OfferCase {
    const char* what;
    int betIndex;
    float coins;
    bool hourBonusDue;
    const char* lowerBet; // caption of the lower-bet button, or null when none is offered
};

class OutOfCoinsOffers : public OutOfCoins, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(OutOfCoinsOffers, TheDialogShowsTheBonusALowerBetTheCoinsCoverAndTheStore)
{
    const OfferCase& c = GetParam();
    bootBroke(c.betIndex, c.coins, c.hourBonusDue);
    game->tap(spinButton());
    game->frames(kPopInFrames);
    OutOfCoinsPopView* shown = dialog();
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown->getMessage()->getString().find("coins"), std::string::npos);
    EXPECT_EQ(shown->getMessage()->getString().find('$'), std::string::npos);
    MainMenuHourBonus* bonus = shown->getHourBonus();
    EXPECT_EQ(bonus->getCollectButton()->isVisible(), c.hourBonusDue);
    EXPECT_EQ(bonus->getTimeLabel()->isVisible(), !c.hourBonusDue);
    EXPECT_TRUE(shown->getStoreButton()->isVisible());
    if (!c.lowerBet) {
        EXPECT_EQ(shown->getLowerBetButton(), nullptr);
        return;
    }
    ASSERT_NE(shown->getLowerBetButton(), nullptr);
    const auto* caption = dynamic_cast<const ZKLabel*>(shown->getLowerBetButton()->getChildren().back());
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getString(), c.lowerBet);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OutOfCoinsOffers,
    ::testing::Values(OfferCase{"BonusDueTwoLowerBetsTheHigherOffered", 3, kBets[2] + 1.f, true, "BET 2,000"},
                      OfferCase{"CountdownOnlyTheLowestCovered", 2, kBets[0], false, "BET 500"},
                      OfferCase{"NothingLowerCovered", 2, kBets[0] - 1.f, false, nullptr},
                      OfferCase{"AtTheLowestBet", 0, kBets[0] - 1.f, true, nullptr}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(OutOfCoins, TheLowerBetIsChosenAndShownAndThePlayerSpinsOn)
{
    bootBroke(3, kBets[1], false);
    game->tap(spinButton());
    game->frames(kPopInFrames);
    ASSERT_NE(dialog(), nullptr);
    ASSERT_NE(dialog()->getLowerBetButton(), nullptr);
    tap(*dialog()->getLowerBetButton());
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_FLOAT_EQ(game->level().getBet(), kBets[1]);
    EXPECT_EQ(screen().getBottomView()->getTotalBetLabel()->getString(), "1:000") << "the bar's grouped digits";
    ASSERT_TRUE(game->spinOnce());
    EXPECT_EQ(game->spins().back().bet, kBets[1]);
}

TEST_F(OutOfCoins, TheCoinStoreOpensInTheDialogsPlace)
{
    bootBroke(1, 10.f, false);
    game->tap(spinButton());
    game->frames(kPopInFrames);
    ASSERT_NE(dialog(), nullptr);
    tap(*dialog()->getStoreButton());
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(open<BuyCoinPopView>().size(), 1u);
    EXPECT_EQ(PlayCounters::getInst()->count(EPlayedFeature::StoreOpened), 1);
}

TEST_F(OutOfCoins, TheHourBonusCollectedInTheDialogPaysAndEveryWidgetCountsDownAgain)
{
    bootBroke(1, 10.f, true);
    game->tap(spinButton());
    game->frames(kPopInFrames);
    ASSERT_NE(dialog(), nullptr);
    tap(*dialog()->getHourBonus()->getCollectButton());
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_FLOAT_EQ(user()->getCoins(), 10.f + HourBonus::coinsFor(user()->getLV()));
    EXPECT_FALSE(screen().getHourBonus()->getCollectButton()->isVisible()) << "the screen's own widget agrees";
}

TEST_F(OutOfCoins, APlayerWithExactlyTheBetSpinsWithoutTheDialog)
{
    bootBroke(1, kBets[1], false);
    ASSERT_TRUE(game->spinOnce());
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_TRUE(open<BuyCoinPopView>().empty());
}

} // namespace
} // namespace lobbytest
