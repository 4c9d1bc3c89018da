// The double-up card game on a live game screen, played through touches: the deal, the
// multiplier chain, the take-in and a new deal, a miss with and without the bought retry,
// a stake the balance cannot give, the card's turn, the coins it all moves (by hand: coins
// before the game = coins after it less the exact result), and the record that holds what
// the player is owed at every step.
#include "BonusFixture.h"

#include "base/PlayCounters.h"
#include "bonus/DoubleGame.h"
#include "bonus/DoubleGameView.h"
#include "bonus/LosePop.h"
#include "bonus/PokerView.h"
#include "core/ExitDialog.h"
#include "core/MessageBoxPopView.h"
#include "data/CoinMeters.h"
#include "data/FeatureHold.h"
#include "data/SpinJournal.h"
#include "slot/GameRandom.h"
#include "widgets/ZKAtlasNumber.h"
#include "widgets/ZKImage.h"
#include "widgets/ZKLabel.h"
#include "widgets/ZKSimpleButton.h"

#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"

#include <cmath>
#include <cstdlib>
#include <optional>

using bonustest::BonusTest;

namespace {

int framesFor(double seconds)
{
    return static_cast<int>(seconds * 60.0 + 0.5);
}

// The cards of each row: [first, end).
constexpr int kRowFirst[3] = {0, 2, 5};
constexpr int kRowEnd[3] = {2, 5, 9};

class DoubleUpTest : public BonusTest {
protected:
    void TearDown() override
    {
        EXPECT_FALSE(game()->isPlaying()) << "each case ends its game";
        BonusTest::TearDown();
    }

    static DoubleGame* game() { return DoubleGame::getInst(); }
    static DoubleGameView* table() { return game()->getView(); }
    static void tap(const eng::Node* node) { eng::TouchDispatcher::instance().tap(centreOf(node)); }
    static std::optional<SFeatureHold> record() { return FeatureHold::findOpen(FeatureHold::kDoubleUp); }
    static double featuresMeter() { return CoinMeters::read()[static_cast<size_t>(ECoinMeter::Features)]; }
    static PokerView* card(int index) { return table()->getCards()[static_cast<size_t>(index)]; }

    /// Opens level 1 with a win of `stake` offered, taps DOUBLE and lets the table slide in.
    GameMainView* openWithWin(int stake)
    {
        GameMainView* view = openLevel(1);
        view->refreshLastWin(stake);
        tap(view->getBottomView()->getDoubleBtn());
        frames(framesFor(DoubleGame::kShowSeconds) + 1);
        return view;
    }

    /// The first card of `row` that is marked (or not) in the deal on the table.
    static int cardIn(int row, bool marked)
    {
        for (int i = kRowFirst[row]; i < kRowEnd[row]; ++i) {
            if (game()->getData().test(static_cast<size_t>(i)) == marked) return i;
        }
        ADD_FAILURE() << "row " << row << " has no " << (marked ? "marked" : "unmarked") << " card";
        return kRowFirst[row];
    }

    /// Turns a card of `row` and waits for the outcome: the buttons after a success (3 s and
    /// the prize's roll), the retry offer or the end after a miss (7 s).
    void pick(int row, bool marked)
    {
        tap(card(cardIn(row, marked)));
        frames(framesFor(marked ? DoubleGameView::kShowWinSeconds + DoubleGameView::kPrizeRollSeconds
                                : DoubleGameView::kShowLoseSeconds) +
               1);
    }

    /// The music playing now (looping), or "".
    std::string music() const
    {
        const std::vector<eng::AudioRequest>& requests = audio->requests();
        for (auto request = requests.rbegin(); request != requests.rend(); ++request) {
            if (request->kind == eng::AudioRequest::Kind::PlayMusic) return request->loop ? request->name : "";
        }
        return "";
    }

    static LosePop* offer() { return dynamic_cast<LosePop*>(table()->getChildByTag(DoubleGameView::kLosePopTag)); }
    static double prizeShown() { return table()->getPrizeNumber()->getValue(); }
};

TEST_F(DoubleUpTest, TheDealMarksOneCardOfEachRowFromTheGeneratorsNextThreeDraws)
{
    const std::pair<int, int> rows[] = {{0, 0}, {1, 0}, {2, 1}, {4, 1}, {5, 2}, {8, 2}};
    for (const auto& [index, row] : rows) EXPECT_EQ(DoubleGame::groupOf(index), row) << index;

    openLevel(1);
    for (long seed : {1L, 77L, 4242L}) {
        srand48(seed);
        const long r1 = lrand48(), r2 = lrand48(), r3 = lrand48();
        GameRandom::seed(seed);
        game()->genData();
        std::bitset<9> expected;
        expected.set(static_cast<size_t>(r1 % 2)).set(static_cast<size_t>(r2 % 3 + 2)).set(static_cast<size_t>(r3 % 4 + 5));
        EXPECT_EQ(game()->getData(), expected) << "seed " << seed;
    }
    // Every card of a row is dealt the mark in turn, never two in one row.
    std::bitset<9> everMarked;
    for (int deal = 0; deal < 200; ++deal) {
        game()->genData();
        for (int row = 0; row < 3; ++row) {
            int marks = 0;
            for (int i = kRowFirst[row]; i < kRowEnd[row]; ++i) marks += game()->getData().test(static_cast<size_t>(i));
            EXPECT_EQ(marks, 1) << "row " << row;
        }
        everMarked |= game()->getData();
    }
    EXPECT_TRUE(everMarked.all());
}

TEST_F(DoubleUpTest, ARowTwoSuccessOnAHundredShowsFourHundredAndTakeInPaysItOnce)
{
    GameMainView* view = openWithWin(100);
    const double coins = user()->getCoins();
    const double features = featuresMeter();
    EXPECT_EQ(music(), DoubleGame::kMusic);
    ASSERT_TRUE(table()->isVisible());
    EXPECT_EQ(table()->getPosition(), eng::Vec2(0.f, 0.f));
    EXPECT_EQ(prizeShown(), 100.0) << "the stake is the prize at multiplier 1";
    EXPECT_FALSE(table()->getTakeInButton()->isVisible());
    EXPECT_FALSE(table()->getContinueButton()->isVisible());
    ASSERT_TRUE(record());
    EXPECT_FLOAT_EQ(record()->held, 100.f) << "a kill now returns the stake";

    tap(card(cardIn(2, true)));
    EXPECT_EQ(game()->getMulti(), 4);
    EXPECT_FLOAT_EQ(record()->held, 400.f) << "the prize is held the moment it is won";
    const int other = cardIn(2, false);
    tap(card(other)); // cards are off until the next deal
    EXPECT_EQ(game()->getMulti(), 4);
    frames(framesFor(DoubleGameView::kShowWinSeconds) + 1);
    EXPECT_TRUE(table()->getTakeInButton()->isVisible());
    EXPECT_TRUE(table()->getContinueButton()->isVisible());
    frames(framesFor(DoubleGameView::kPrizeRollSeconds));
    EXPECT_EQ(prizeShown(), 400.0);
    EXPECT_FLOAT_EQ(user()->getCoins(), coins) << "nothing is paid before the prize is taken";
    EXPECT_EQ(playedCount("audio/double_turn_card.mp3"), 1);
    EXPECT_EQ(playedCount("audio/double_win.mp3"), 1);
    EXPECT_EQ(playedCount("audio/double_fail.mp3"), 0);

    const int32_t played = PlayCounters::getInst()->count(EPlayedFeature::DoubleUps);
    frames(framesFor(DoubleGameView::kButtonFadeSeconds));
    tap(table()->getTakeInButton());
    EXPECT_FLOAT_EQ(user()->getCoins(), coins + 400.f);
    EXPECT_DOUBLE_EQ(featuresMeter(), features + 400.0);
    EXPECT_FALSE(record()) << "the record is closed with the payment";
    EXPECT_EQ(PlayCounters::getInst()->count(EPlayedFeature::DoubleUps), played + 1);
    EXPECT_EQ(view->getBottomView()->getLastWinLabel()->getValue(), 400.0);
    EXPECT_FALSE(view->getBottomView()->getDoubleBtn()->isEnabled()) << "a doubled win is not offered again";
    tap(table()->getTakeInButton()); // the table is on its way out
    frames(framesFor(DoubleGame::kHideSeconds) + 2);
    EXPECT_FALSE(table()->isVisible());
    EXPECT_EQ(table()->getPosition(), eng::Vec2(0.f, DoubleGame::kHiddenY));
    EXPECT_FLOAT_EQ(user()->getCoins(), coins + 400.f) << "paid once";
    EXPECT_EQ(music(), "theme/1/bgm.mp3");
    EXPECT_EQ(playedCount("audio/back_game.mp3"), 1);
}

TEST_F(DoubleUpTest, TheStakeLeavesTheBalanceWhenTheTableOpensAndALostGamePaysNothing)
{
    GameMainView* view = openLevel(1);
    view->refreshLastWin(250);
    const double coins = user()->getCoins();
    const double features = featuresMeter();
    tap(view->getBottomView()->getDoubleBtn());
    EXPECT_FLOAT_EQ(user()->getCoins(), coins - 250.f);
    EXPECT_DOUBLE_EQ(featuresMeter(), features - 250.0);
    frames(framesFor(DoubleGame::kShowSeconds) + 1);

    // Row 0 then row 1 after a new deal: 2 x 3. The new deal is asked for the moment the
    // buttons come, while the picked card's mark still spins.
    const int first = cardIn(0, true);
    tap(card(first));
    frames(framesFor(DoubleGameView::kShowWinSeconds) + 1);
    EXPECT_EQ(game()->getMulti(), 2);
    tap(table()->getContinueButton());
    frames(1);
    EXPECT_FALSE(table()->getTakeInButton()->isVisible());
    EXPECT_EQ(prizeShown(), 500.0) << "the new deal plays for the prize reached";
    const float markAtRest = card(first == 0 ? 1 : 0)->getMark()->getScaleX();
    for (PokerView* each : table()->getCards()) {
        EXPECT_TRUE(each->isEnabled());
        EXPECT_FALSE(each->isFront());
        EXPECT_FLOAT_EQ(each->getScaleX(), 1.f) << "no turn of the last deal goes on";
        EXPECT_FLOAT_EQ(each->getMark()->getScaleX(), markAtRest);
    }
    frames(framesFor(0.75)); // where the old mark's spin would be turning back
    EXPECT_FLOAT_EQ(card(first)->getMark()->getRotation(), 0.f);
    pick(1, true);
    EXPECT_EQ(game()->getMulti(), 6);
    EXPECT_EQ(prizeShown(), 1500.0);
    EXPECT_FLOAT_EQ(record()->held, 1500.f);
    frames(framesFor(DoubleGameView::kButtonFadeSeconds));
    tap(table()->getContinueButton());

    pick(2, false);
    ASSERT_NE(offer(), nullptr);
    EXPECT_FLOAT_EQ(record()->held, 0.f) << "after a miss nothing is owed unless a retry is bought";
    tap(offer()->getBackButton());
    EXPECT_FALSE(record());
    EXPECT_FLOAT_EQ(user()->getCoins(), coins - 250.f) << "the stake is lost";
    EXPECT_DOUBLE_EQ(featuresMeter(), features - 250.0);
    EXPECT_EQ(view->getBottomView()->getLastWinLabel()->getValue(), 0.0);
    EXPECT_EQ(data()->getLevelData()->getLastWin(), 0.f);
    EXPECT_EQ(playedCount("audio/double_fail.mp3"), 1);
}

TEST_F(DoubleUpTest, AMissOffersOneRetryAtItsRowsPriceThatKeepsTheMultiplier)
{
    openWithWin(100);
    pick(0, true);
    frames(framesFor(DoubleGameView::kButtonFadeSeconds));
    tap(table()->getContinueButton());

    tap(card(cardIn(1, false)));
    frames(framesFor(DoubleGameView::kShowLoseSeconds) - 1);
    EXPECT_EQ(offer(), nullptr) << "the offer comes 7 s after the pick";
    frames(2);
    ASSERT_NE(offer(), nullptr);
    EXPECT_EQ(offer()->getMessage()->getString(), "Do you want to use 3 gems to try again?");
    const double gems = user()->getGems();
    tap(offer()->getRetryButton());
    EXPECT_FLOAT_EQ(user()->getGems(), gems - 3.f);
    EXPECT_EQ(offer(), nullptr) << "the new deal takes the offer away";
    EXPECT_EQ(game()->getMulti(), 2);
    EXPECT_EQ(prizeShown(), 200.0);
    EXPECT_FLOAT_EQ(record()->held, 200.f) << "the bought retry brings the prize back";
    EXPECT_FALSE(game()->canSave());
    EXPECT_FALSE(game()->buyRetry()) << "one retry per game";
    EXPECT_FLOAT_EQ(user()->getGems(), gems - 3.f);

    // The one retry of the game is used: the next miss ends it without an offer.
    const double coins = user()->getCoins();
    tap(card(cardIn(2, false)));
    frames(framesFor(DoubleGameView::kShowLoseSeconds) + 1);
    EXPECT_EQ(offer(), nullptr);
    EXPECT_FALSE(game()->isPlaying());
    EXPECT_FLOAT_EQ(user()->getCoins(), coins);
    EXPECT_FLOAT_EQ(user()->getGems(), gems - 3.f);
}

TEST_F(DoubleUpTest, ARetryWithoutTheGemsEndsTheGameAsALoss)
{
    openWithWin(100);
    ASSERT_TRUE(user()->addGems(-(user()->getGems() - 3.f)));
    pick(2, false);
    ASSERT_NE(offer(), nullptr);
    EXPECT_EQ(offer()->getMessage()->getString(), "Do you want to use 4 gems to try again?");
    const double coins = user()->getCoins();
    tap(offer()->getRetryButton());
    EXPECT_FALSE(game()->isPlaying());
    EXPECT_FLOAT_EQ(user()->getGems(), 3.f);
    EXPECT_FLOAT_EQ(user()->getCoins(), coins);
    EXPECT_EQ(offer(), nullptr);
}

TEST_F(DoubleUpTest, AStakeTheBalanceNoLongerHoldsOpensNothingAndThePlayerIsToldWhy)
{
    GameMainView* view = openLevel(1);
    ASSERT_TRUE(user()->addCoins(5000.f, ECoinSource::GameWin)); // the win, in the statistics too
    view->refreshLastWin(5000);
    ASSERT_TRUE(user()->addCoins(-(user()->getCoins() - 1000.f), ECoinSource::Stake));
    const double winnings = data()->getStatisticsData()->getWinCaptital();
    tap(view->getBottomView()->getDoubleBtn());
    EXPECT_FLOAT_EQ(user()->getCoins(), 1000.f);
    EXPECT_FLOAT_EQ(data()->getStatisticsData()->getWinCaptital(), winnings) << "no refused change reset the statistics";
    EXPECT_FALSE(game()->isPlaying());
    EXPECT_FALSE(record());
    EXPECT_FALSE(table()->isVisible());
    EXPECT_FALSE(view->getBottomView()->getDoubleBtn()->isEnabled());
    MessageBoxPopView* box = findPop<MessageBoxPopView>(view);
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->getMessageLabel()->getString().find("no longer hold the last win of 5000"), std::string::npos);
}

TEST_F(DoubleUpTest, OnAFallingLevelTheWholeChainOfACascadeIsOfferedAfterItsLastEmptyStep)
{
    GameMainView* view = openLevel(2);
    // A deal whose first spins cascade without lighting the four lamps of a free-spin run
    // (which would wait for the player's start).
    GameRandom::seed(1);
    ASSERT_EQ(data()->getLevelData()->getSlotType(), LevelData::kSlotFall);
    GameBottomView* bar = view->getBottomView();
    // Spins until one's cascade won on two steps or more (and, like every chain, ended on a
    // step without a win).
    std::optional<SSpinEntry> cascade;
    for (int spin = 0; spin < 80 && !cascade; ++spin) {
        tapAndFinish(view, centreOf(bar->getSpinBtn()));
        const std::vector<SSpinEntry> last = SpinJournal::recent(1);
        ASSERT_EQ(last.size(), 1u);
        const long wins = std::count_if(last[0].steps.begin(), last[0].steps.end(),
                                        [](const SSpinStep& step) { return step.win > 0.f; });
        if (wins >= 2) cascade = last[0];
    }
    ASSERT_TRUE(cascade) << "no spin cascaded into two wins";
    ASSERT_EQ(cascade->steps.back().win, 0.0);
    // The chain is offered as the whole coins it moved the balance label by (fractions of
    // a coin carried over from earlier wins included).
    double won = 0.0;
    for (const SSpinStep& step : cascade->steps) won += step.win;
    auto shown = [](double coins) { return std::floor(coins + 1e-6); };
    const double chain = shown(user()->getCoins()) - shown(user()->getCoins() - won);
    ASSERT_GT(chain, 0.0);
    EXPECT_EQ(data()->getLevelData()->getLastWin(), chain);
    EXPECT_EQ(bar->getLastWinLabel()->getValue(), chain);
    ASSERT_TRUE(bar->getDoubleBtn()->isEnabled()) << "the empty last step took the chain away";

    const double coins = user()->getCoins();
    tap(bar->getDoubleBtn());
    EXPECT_TRUE(game()->isPlaying());
    EXPECT_FLOAT_EQ(user()->getCoins(), coins - chain);
    EXPECT_FLOAT_EQ(game()->getStake(), chain);
    frames(framesFor(DoubleGame::kShowSeconds) + 1);
    pick(0, true);
    frames(framesFor(DoubleGameView::kButtonFadeSeconds));
    tap(table()->getTakeInButton());
    EXPECT_FLOAT_EQ(user()->getCoins(), coins + chain);
}

TEST_F(DoubleUpTest, AContinueIsOfferedOnlyWhileOneMoreSuccessStaysWithinTheBalanceLimit)
{
    // 4e8 x 2 = 8e8 taken or played on (x 4 = 3.2e9 would pass the 2e9 limit).
    const std::pair<int, bool> cases[] = {{1000, true}, {400000000, false}};
    for (const auto& [stake, continues] : cases) {
        user()->addCoins(static_cast<float>(stake), ECoinSource::Reward);
        openWithWin(stake);
        pick(0, true);
        EXPECT_TRUE(table()->getTakeInButton()->isVisible()) << stake;
        EXPECT_EQ(table()->getContinueButton()->isVisible(), continues) << stake;
        tap(table()->getTakeInButton());
    }
}

// The exit dialog over the table takes every touch: a tap on a card behind it turns nothing
// (no gamble lost unseen). The back key closes the dialog on top first; at the table with
// nothing to close it by it asks to exit, and once the prize is offered it takes it.
TEST_F(DoubleUpTest, TheExitDialogOverTheTableShieldsItsCardsAndBackTakesThePrize)
{
    GameMainView* view = openWithWin(100);
    eng::KeypadDispatcher& keys = eng::KeypadDispatcher::instance();
    keys.dispatchBackKey();
    frames(30);
    auto* exit = dynamic_cast<ExitDialog*>(view->getChildByTag(ExitDialog::kTag));
    ASSERT_NE(exit, nullptr) << "no way out of the table yet: the key asks to exit";
    for (int i = 0; i < DoubleGame::kCardCount; ++i) tap(card(i));
    frames(framesFor(DoubleGameView::kRevealSeconds));
    for (int i = 0; i < DoubleGame::kCardCount; ++i) EXPECT_FALSE(card(i)->isFront()) << "card " << i;
    EXPECT_EQ(game()->getMulti(), 1);
    keys.dispatchBackKey();
    EXPECT_EQ(view->getChildByTag(ExitDialog::kTag), nullptr) << "back closes the dialog on top";
    EXPECT_TRUE(game()->isPlaying());

    pick(1, true);
    ASSERT_TRUE(table()->getTakeInButton()->isVisible());
    const double coins = user()->getCoins();
    keys.dispatchBackKey();
    EXPECT_FALSE(game()->isPlaying()) << "back takes the prize on offer";
    EXPECT_FLOAT_EQ(user()->getCoins(), coins + 300.f);
    EXPECT_EQ(view->getChildByTag(ExitDialog::kTag), nullptr);
    frames(30);
}

TEST_F(DoubleUpTest, APickedCardTurnsInTwoSecondsAndItsMarkSpins)
{
    openWithWin(100);
    const int index = cardIn(1, true);
    PokerView* picked = card(index);
    const float atRest = picked->getMark()->getScaleX();
    tap(picked);
    frames(framesFor(0.5));
    EXPECT_NEAR(picked->getScaleX(), 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(picked->getScaleY(), 1.f);
    EXPECT_FALSE(picked->isFront());
    frames(framesFor(0.5) + 1);
    EXPECT_TRUE(picked->isFront()) << "the face shows half way";
    EXPECT_TRUE(picked->getMark()->isVisible());
    frames(framesFor(1.0));
    EXPECT_FLOAT_EQ(picked->getScaleX(), 1.f);
    // The mark spins up and back, and turned any way at its largest it stays on the card.
    const eng::Size mark = picked->getMark()->getContentSize();
    frames(framesFor(0.5));
    const float largest = picked->getMark()->getScaleX();
    EXPECT_GT(largest, atRest);
    EXPECT_LE(std::hypot(mark.width, mark.height) * largest, picked->getContentSize().width);
    EXPECT_NEAR(picked->getMark()->getRotation(), 720.f, 1.f);
    frames(framesFor(1.5));
    EXPECT_FLOAT_EQ(picked->getMark()->getScaleX(), atRest);
    EXPECT_NEAR(picked->getMark()->getRotation(), 0.f, 0.01f);
    for (PokerView* each : table()->getCards()) {
        EXPECT_TRUE(each->isFront()) << "every card is open once the pick has turned";
        EXPECT_EQ(each->getMark()->isVisible(), game()->getData().test(static_cast<size_t>(each->getPos())));
    }
    picked->setOpacity(90);
    EXPECT_EQ(picked->getFace()->getOpacity(), 90) << "a card's opacity reaches every picture on it";
    EXPECT_EQ(picked->getMark()->getOpacity(), 90);
    picked->setOpacity(255);
    frames(framesFor(DoubleGameView::kButtonFadeSeconds));
    tap(table()->getTakeInButton());
}

TEST_F(DoubleUpTest, AGameLeftWithItsScreenPaysWhatItHadReached)
{
    openWithWin(100);
    const double coins = user()->getCoins();
    pick(1, true);
    openLevel(1);
    EXPECT_FALSE(game()->isPlaying());
    EXPECT_FALSE(record());
    EXPECT_FLOAT_EQ(user()->getCoins(), coins + 300.f);
}

} // namespace
