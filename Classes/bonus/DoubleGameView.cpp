// The double-up table: its layout, a deal on it, a pick and the steps that follow it.
#include "bonus/DoubleGameView.h"

#include "base/ZKSceneTools.h"
#include "bonus/DoubleGame.h"
#include "bonus/LosePop.h"
#include "bonus/PokerView.h"
#include "widgets/UIFactory.h"
#include "widgets/ZKAtlasNumber.h"
#include "widgets/ZKAudioTools.h"
#include "widgets/ZKSimpleButton.h"

#include "engine/actions/Actions.h"
#include "engine/input/Menu.h"

#include <algorithm>

namespace {

// Lays out the double-up table and paces each round with timers. A tapped card goes through
// onClick() to pick(), which reports it to DoubleGame at once and schedules the reveal, the sound
// and the outcome. showWin() then offers the buttons, while showLose() offers a retry or ends the
// game. The view keeps no score: marks, stake and multiplier are read from DoubleGame, so a deal
// must be drawn there before showData() runs.
constexpr const char* kBackground = "double/double_menu.jpg";
constexpr const char* kTakeIn = "double/takein.png";
constexpr const char* kContinue = "double/continue.png";
constexpr const char* kDigits = "main/number.png";
constexpr float kDigitWidth = 20.f;
constexpr float kDigitHeight = 25.f;
constexpr float kCardStep = 169.f;
const eng::Vec2 kTakeInPos{174.f, 42.f};
const eng::Vec2 kContinuePos{966.f, 42.f};
const eng::Vec2 kPrizePos{613.f, 47.f};
const eng::Vec2 kCentred{0.5f, 0.5f};

// Where card `index` lies: rows of 2, 3 and 4 from the top, each centred on the table.
eng::Vec2 cardPosition(int index)
{
    // The first index of the row is subtracted to get the column: card 3 is column 1 of its row,
    // at x = 361 + 169 = 530, and card 8 is column 3, at x = 264 + 507 = 771.
    switch (DoubleGame::groupOf(index)) {
    case 0: return {439.f + kCardStep * static_cast<float>(index), 492.f};
    case 1: return {361.f + kCardStep * static_cast<float>(index - 2), 331.f};
    default: return {264.f + kCardStep * static_cast<float>(index - 5), 164.f};
    }
}

void queueSound(const char* name)
{
    ZKAudioTools::getInst()->addPlayEffect(name);
}

} // namespace

void DoubleGameView::setupRequestView()
{
    setBgAndCloseBtn(kBackground, false);
    for (int i = 0; i < DoubleGame::kCardCount; ++i) {
        auto* card = new PokerView();
        card->createView(true, this, ENG_MENU_HANDLER(DoubleGameView::onClick));
        // This number is the card's index in the deal, which pick() and showData() use;
        // setPosition() below only places it on the table.
        card->setPos(i);
        card->setPosition(cardPosition(i));
        popMenu->addChild(card);
        cards[static_cast<size_t>(i)] = card;
    }
    UIFactory* factory = UIFactory::getInst();
    takeInButton = factory->createSimpleButton(kTakeIn, popMenu, kTakeInPos, kCentred);
    takeInButton->setTarget(this, ENG_MENU_HANDLER(DoubleGameView::onClick));
    continueButton = factory->createSimpleButton(kContinue, popMenu, kContinuePos, kCentred);
    continueButton->setTarget(this, ENG_MENU_HANDLER(DoubleGameView::onClick));
    prizeNumber = static_cast<CommaAtlasNumber*>(
        factory->createAtlasNumber(kDigits, kDigitWidth, kDigitHeight, this, EAtlasComma, kPrizePos, kCentred));
}

// A miss does not lower this figure, because the multiplier is kept for a retry; only the record
// drops to 0.
double DoubleGameView::prizeNow()
{
    const DoubleGame* game = DoubleGame::getInst();
    return static_cast<double>(game->getStake()) * static_cast<double>(game->getMulti());
}

// Undoes what pick() and the outcome left behind, above all the disabled cards, which could not be
// tapped again without it. The prize is set at once, without the roll showWin() uses.
void DoubleGameView::resetView()
{
    takeInButton->setVisible(false);
    continueButton->setVisible(false);
    for (PokerView* card : cards) {
        card->setEnabled(true);
        card->resetFaceDown();
    }
    removeChildByTag(kLosePopTag);
    prizeNumber->immediatelySetValue(prizeNow());
}

void DoubleGameView::showData()
{
    const DoubleGame* game = DoubleGame::getInst();
    for (PokerView* card : cards) card->setValue(game->getData().test(static_cast<size_t>(card->getPos())));
}

void DoubleGameView::onClick(eng::Ref* sender)
{
    BasePopView::onClick(sender);
    DoubleGame* game = DoubleGame::getInst();
    // The table answers only while its game is open (not while it slides away).
    if (!game->isPlaying()) return;
    if (sender == takeInButton) {
        game->hide();
    } else if (sender == continueButton) {
        // The record needs no rewrite here: a new deal moves only the marks, and the stake and
        // multiplier already saved by the pick still stand.
        game->genData();
        resetView();
        showData();
    } else if (auto* card = dynamic_cast<PokerView*>(sender)) {
        pick(card);
    }
}

void DoubleGameView::pick(PokerView* card)
{
    DoubleGame* game = DoubleGame::getInst();
    card->playTurnPoker();
    // The result is recorded before any of it is shown, so leaving during the wait settles the
    // game as picked.
    game->onPick(card->getPos());
    // One pick per deal: the cards stay disabled until resetView() enables them.
    for (PokerView* each : cards) each->setEnabled(false);
    scheduleOnce("double_turn_others", [this](float dt) { turnOtherPoker(dt); }, kRevealSeconds);
    if (game->getData().test(static_cast<size_t>(card->getPos()))) {
        // The reveal comes at 2 seconds, then the outcome at 3 after a success or at 7 after a
        // miss. Each step has its own key, so they can be pending side by side.
        scheduleOnce("double_show_win", [this](float dt) { showWin(dt); }, kShowWinSeconds);
        scheduleOnce("double_win_sound", [this](float dt) { playWinSound(dt); }, kRevealSeconds);
    } else {
        scheduleOnce("double_show_lose", [this](float dt) { showLose(dt); }, kShowLoseSeconds);
        scheduleOnce("double_lose_sound", [this](float dt) { playLoseSound(dt); }, kRevealSeconds);
    }
    queueSound("audio/double_turn_card.mp3");
}

void DoubleGameView::showWin(float /*dt*/)
{
    takeInButton->setVisible(true);
    // A prize that one more success would take past what a balance can show is taken.
    continueButton->setVisible(DoubleGame::getInst()->canDealAgain());
    for (ZKSimpleButton* button : {takeInButton, continueButton}) {
        // The fade-in starts from a transparent button; without this a button would show in full
        // first.
        button->setOpacity(0);
        button->runAction(eng::FadeIn::create(kButtonFadeSeconds));
    }
    prizeNumber->setValueEffect(prizeNow(), kPrizeRollSeconds);
}

void DoubleGameView::showLose(float /*dt*/)
{
    DoubleGame* game = DoubleGame::getInst();
    if (!game->canSave()) {
        // The order matters: giving up resets the multiplier to 1, and hide() then reports that
        // value as the result.
        game->onGiveUp();
        game->hide();
        return;
    }
    // The game stays open with 0 owed while the offer is up; a bought retry removes the offer
    // through resetView().
    auto* offer = new LosePop();
    offer->createView(EPopEffect::PopIn, true);
    addChild(offer, kZOrder, kLosePopTag);
    offer->setPosition(ZKSceneTools::getMidPos(offer));
}

void DoubleGameView::turnOtherPoker(float /*dt*/)
{
    // The picked card gets the call too, so this relies on playTurnPoker() leaving an open card as
    // it is.
    for (PokerView* card : cards) card->playTurnPoker();
}

bool DoubleGameView::allCardsOpen() const
{
    return std::all_of(cards.begin(), cards.end(), [](const PokerView* card) { return card->isOpen(); });
}

void DoubleGameView::playWinSound(float /*dt*/)
{
    // Plays along with the turn of the other cards, a second before the buttons appear.
    queueSound("audio/double_win.mp3");
}

void DoubleGameView::playLoseSound(float /*dt*/)
{
    queueSound("audio/double_fail.mp3");
}
