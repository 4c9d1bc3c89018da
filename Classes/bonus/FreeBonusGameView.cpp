// The ball game's screen: layout, taps, the board's frames, landings and the end.
#include "bonus/FreeBonusGameView.h"

#include "base/ZKSceneTools.h"
#include "bonus/FreeBonusGame.h"
#include "bonus/RigidSprite.h"
#include "core/MessageBoxPopView.h"
#include "data/DataCenter.h"
#include "dialogs/StorePopView.h"
#include "widgets/UIFactory.h"
#include "widgets/ZKLabelNumber.h"

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/time/App.h"

namespace {

// Turns taps into falling balls, steps the board every frame and turns landings into prize money.
// setupRequestView builds the labels and the board; resume then sets the balls and the prize and
// starts taps and frames. From there a tap spends a life, and update moves the sprites, scores a
// landing and looks for the end, which leads either to the retry question or to
// FreeBonusGame::hide. The lives, the score and the balls still on the board together describe the
// game, and they are handed to FreeBonusGame for saving after each landing.
constexpr const char* kFont = "main/hot_font.fnt";
constexpr int kFontSize = 40;
constexpr float kLabelRise = 100.f;
constexpr float kLabelRiseSeconds = 0.5f;
constexpr float kLabelFadeSeconds = 0.3f;

struct Placed {
    const char* picture;
    eng::Vec2 at;
};
constexpr std::array<Placed, 4> kCaptions = {{
    {"freebonus/winnings.png", {151.f, 608.f}},
    {"freebonus/bonus.png", {535.f, 608.f}},
    {"freebonus/bonus_ball.png", {479.f, 610.f}},
    {"freebonus/bonus_tap.png", {936.f, 611.f}},
}};
constexpr std::array<float, BallBoard::kSlotCount> kSlotPictureX = {114.f, 340.f, 568.f, 796.f, 1023.f};
constexpr std::array<float, BallBoard::kSlotCount> kSlotLabelX = {107.f, 336.f, 564.f, 793.f, 1021.f};
constexpr float kSlotPictureY = 26.f;
// On the middle of its plate, small enough for "2,000 coins" to fit the plate.
constexpr float kSlotLabelY = 28.f;
constexpr int kSlotFontSize = 30;
constexpr float kSlotLabelWidth = 200.f;
// The winnings grow rightwards from just past their caption (which ends at x 206).
const eng::Vec2 kScorePos{214.f, 610.f};
const eng::Vec2 kLivesPos{556.f, 610.f};

eng::Size windowSize()
{
    const eng::App* app = eng::App::instance();
    // Without an app instance the board is still built, at a size of 1136 by 640.
    return app ? app->getWinSize() : eng::Size(1136.f, 640.f);
}

} // namespace

double FreeBonusGameView::slotLabelValue(int slot) const
{
    // Reads back what showSlotPrizes put on the label, so this is the whole-coin amount and not
    // the exact prize.
    return slotLabels[static_cast<size_t>(slot)]->getValue();
}

FreeBonusGameView::~FreeBonusGameView()
{
    // The view may go while it is still taking taps, and the dispatcher must not be left with a
    // handler that no longer exists.
    eng::TouchDispatcher::instance().removeHandler(this);
}

void FreeBonusGameView::setupRequestView()
{
    setBgAndCloseBtn("freebonus/bonus_bg.jpg", false);
    UIFactory* factory = UIFactory::getInst();
    for (const Placed& caption : kCaptions) factory->createImage(caption.picture, this, caption.at);
    for (int slot = 0; slot < BallBoard::kSlotCount; ++slot) {
        char picture[32];
        std::snprintf(picture, sizeof picture, "freebonus/bonus%d.png", slot + 1);
        factory->createImage(picture, this, eng::Vec2(kSlotPictureX[static_cast<size_t>(slot)], kSlotPictureY));
        auto* label = new MoneyLabel();
        label->createView(0.f, kFont, kSlotFontSize);
        label->setFitWidth(kSlotLabelWidth);
        addChild(label);
        label->setPosition(kSlotLabelX[static_cast<size_t>(slot)], kSlotLabelY);
        slotLabels[static_cast<size_t>(slot)] = label;
    }
    scoreLabel = new MoneyLabelComma();
    scoreLabel->createView(0.f, kFont, kFontSize);
    scoreLabel->setAnchorPoint(eng::Vec2(0.f, 0.5f));
    addChild(scoreLabel);
    scoreLabel->setPosition(kScorePos);
    livesLabel = new ZKLabelNumber();
    livesLabel->createView(static_cast<float>(FreeBonusGame::kBallsPerGame), kFont, kFontSize);
    addChild(livesLabel);
    livesLabel->setPosition(kLivesPos);
    const eng::Size window = windowSize();
    // The board has to exist before addPegs, which passes it to each peg.
    board = std::make_unique<BallBoard>(window.width, window.height);
    addPegs();
    // A first value for the labels; resume sets them again with the bet of the game being played.
    showSlotPrizes(DataCenter::getInst()->getLevelData()->getBet());
}

void FreeBonusGameView::showSlotPrizes(float bet)
{
    // Whole coins and whole-number division, as the slots have always read; a ball pays the
    // exact share (a bet of 25 reads 2 on the second slot and pays 2.5).
    const int wholeBet = static_cast<int>(bet);
    for (int slot = 0; slot < BallBoard::kSlotCount; ++slot) {
        slotLabels[static_cast<size_t>(slot)]->setValue(static_cast<float>(wholeBet / FreeBonusGame::slotDivisor(slot)));
    }
}

void FreeBonusGameView::addPegs()
{
    for (int index = 0; index < BallBoard::kPegCount; ++index) {
        auto* peg = new RigidSprite();
        peg->initView("freebonus/bonus_gem.png", *board, BallBoard::pegPosition(index), true, 0.f);
        addChild(peg);
        // Dividers are set up on the board like the other pegs, but their picture is not shown.
        peg->setVisible(!BallBoard::isDivider(index));
    }
}

void FreeBonusGameView::takeTouches(bool take)
{
    takingTouches = take;
    eng::TouchDispatcher& touches = eng::TouchDispatcher::instance();
    if (take) {
        // Within the view's own band: a dialog drawn above it still comes first.
        touches.addTargetedHandler(this, inTouchBand(kTouchPriority), true);
    } else {
        touches.removeHandler(this);
    }
}

void FreeBonusGameView::onTouchLevelChanged()
{
    // Going through takeTouches again works out the priority for the new band. While taps are off
    // nothing may be registered, or the board would listen under the retry question.
    if (takingTouches) takeTouches(true);
}

void FreeBonusGameView::resetView(float bet)
{
    resume(FreeBonusGame::kBallsPerGame, 0.f, bet);
}

void FreeBonusGameView::resume(int balls, double prize, float bet)
{
    // The bet of this game, not the one when the screen was built: the labels tell the truth.
    showSlotPrizes(bet);
    takeTouches(true);
    scheduleUpdate();
    lives = balls;
    score = prize;
    refreshScore();
    refreshLife();
    // Arms isEnd. With 0 kept balls the next update finds the game over at once, so a game left at
    // the retry question asks it again, or ends if the extra balls were already bought.
    running = true;
}

void FreeBonusGameView::reset()
{
    // Only taps were switched off for the question. Frames kept running, so the update is not
    // scheduled again here.
    takeTouches(true);
    lives = FreeBonusGame::kBallsPerGame;
    refreshLife();
    running = true;
    // Saved now and not at the next landing, so the new balls and the used retry are kept even if
    // the player leaves before dropping one.
    FreeBonusGame::getInst()->saveProgress(ballsOwed(), score);
}

void FreeBonusGameView::refreshScore()
{
    scoreLabel->setValue(score);
}

void FreeBonusGameView::refreshLife()
{
    livesLabel->setValue(static_cast<float>(lives));
}

bool FreeBonusGameView::onTouchBegan(const eng::Touch& touch)
{
    if (lives <= 0) return true;
    eng::AudioEngine::instance().playEffect("audio/ball_run.mp3");
    auto* ball = new RigidSprite();
    ball->initView("freebonus/bonus_ball.png", *board, touch.location, false, BallBoard::drawRestitution());
    addChild(ball);
    // A drop moves one ball from the lives to the board, so ballsOwed stays the same (10 + 0
    // becomes 9 + 1) and the record needs no save here.
    lives -= 1;
    refreshLife();
    return true;
}

void FreeBonusGameView::update(float dt)
{
    // The board moves first, so the sprites below take their places from this frame and not the
    // last one.
    board->advance(dt);
    for (eng::Node* child : getChildren()) {
        auto* sprite = dynamic_cast<RigidSprite*>(child);
        if (sprite && sprite->getBody()) sprite->followBody();
    }
    BallBoard::Landing landing;
    if (board->takeLanding(landing)) scoreLanding(landing);
    // Checked after the landing, so that the last ball's prize is in the score before hide reads
    // it.
    if (isEnd()) {
        if (FreeBonusGame::getInst()->canRetry()) {
            askForMoreBalls();
        } else {
            FreeBonusGame::getInst()->hide();
        }
    }
}

void FreeBonusGameView::scoreLanding(const BallBoard::Landing& landing)
{
    const int slot = landing.slot;
    const float x = board->slotCentre(slot);
    if (eng::ParticleSystem* sparkle = eng::ParticleSystem::create("effect/bonus.plist")) {
        sparkle->setPosition(x, 0.f);
        sparkle->setAutoRemoveOnFinish(true);
        addChild(sparkle);
    }
    auto* amount = new MoneyLabel();
    // The rising amount repeats the slot's label while the score gets the exact share: at a bet of
    // 25 and a divisor of 10, 2 rises and 2.5 is added.
    amount->createView(slotLabelValue(slot), kFont, kFontSize);
    addChild(amount);
    amount->setPosition(kSlotLabelX[static_cast<size_t>(slot)], kSlotLabelY);
    amount->runAction(eng::Sequence::create({
        eng::MoveBy::create(kLabelRiseSeconds, eng::Vec2(0.f, kLabelRise)),
        eng::FadeOut::create(kLabelFadeSeconds),
        eng::RemoveSelf::create(),
    }));
    score += FreeBonusGame::slotPrize(slot, FreeBonusGame::getInst()->getBet());
    refreshScore();
    if (auto* ball = static_cast<RigidSprite*>(landing.owner)) {
        // The body is taken off first because removeFromParent may free the sprite; ball must not
        // be used after that. The loop over the children in update has already finished, so
        // removing one here does not disturb it.
        ball->removeRigidBody();
        ball->removeFromParent();
    }
    eng::AudioEngine::instance().playEffect("audio/bonus_win.mp3");
    // Saved last, with the ball gone from the board and its prize in the score. The old ball count
    // saved with the new prize would give back a ball that has already paid.
    FreeBonusGame::getInst()->saveProgress(ballsOwed(), score);
}

// Changes state as well as answering: clearing running makes the next call return false, so update
// asks the question or ends the game once and not on every frame. With 0 lives and 1 ball still on
// the board the game is not over yet.
bool FreeBonusGameView::isEnd()
{
    if (lives > 0 || !running || board->ballCount() > 0) return false;
    running = false;
    return true;
}

void FreeBonusGameView::askForMoreBalls()
{
    auto* question = new MessageBoxPopView();
    question->createView("You do not have any balls.", "Do you want to use 10 gems to try again?", "main/try_again.png",
                         "main/next_time.png", this, MESSAGE_BOX_CALLBACK(FreeBonusGameView::onTryAgain), this,
                         MESSAGE_BOX_CALLBACK(FreeBonusGameView::onNextTime), false, 30);
    addChild(question, 0, kQuestionTag);
    question->setPosition(ZKSceneTools::getMidPos(question));
    // The board claims every touch even when no balls are left, so it stops listening while the
    // question waits for its answer.
    takeTouches(false);
    eng::AudioEngine::instance().playEffect("audio/dlg.mp3");
}

void FreeBonusGameView::onTryAgain()
{
    FreeBonusGame* game = FreeBonusGame::getInst();
    UserInfo* user = DataCenter::getInst()->getUserInfo();
    // The tests run from left to right, so addGems is tried only when the retry is unused and the
    // gems suffice; exactly 10 gems are enough. If addGems returns false, the store opens as well.
    if (game->canRetry() && user->getGems() >= FreeBonusGame::kRetryGems && user->addGems(-FreeBonusGame::kRetryGems)) {
        // Counted before reset, because reset saves the retry count together with the new balls;
        // in the other order the record would still offer the retry.
        game->retry();
        game->reset();
        return;
    }
    // Without the gems: the gem store opens over the question, which stays open.
    BuyGemPopView::show();
    if (auto* question = dynamic_cast<MessageBoxPopView*>(getChildByTag(kQuestionTag))) question->avoidClose();
}

void FreeBonusGameView::onNextTime()
{
    FreeBonusGame::getInst()->hide();
}

void FreeBonusGameView::onHide()
{
    // The score is left alone, as FreeBonusGame::hide reads it after this call.
    takeTouches(false);
    unscheduleUpdate();
}
