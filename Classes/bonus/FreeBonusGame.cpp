// The ball game's start, its record in the profile, its end and its payment.
#include "bonus/FreeBonusGame.h"

#include "base/PlayCounters.h"
#include "base/ZKSceneTools.h"
#include "bonus/CoinFlyLabel.h"
#include "bonus/FreeBonusGameView.h"
#include "core/FlowTriggers.h"
#include "core/GameScreenServices.h"
#include "data/DataCenter.h"

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/store/SettingsStore.h"

namespace {

// Runs one ball game from opening to payment and keeps its state in a feature record. A fresh game
// opens a new record, while a kept one is loaded from the record still open for the level; both
// slide in the view that createView has to attach beforehand. As balls land, the view reports its
// progress and the record is rewritten. At the end the record is paid and the screen gets control
// back, by a trigger after a fresh game on a normal level or by unlocking its controls after a
// resumed one.
constexpr float kHiddenY = -640.f;
constexpr float kSlideIn = 0.5f;
constexpr float kSlideOut = 0.2f;
constexpr const char* kBalls = "balls";
constexpr const char* kRetries = "retries";
constexpr const char* kBet = "bet";

LevelData* level()
{
    return DataCenter::getInst()->getLevelData();
}

} // namespace

int FreeBonusGame::slotDivisor(int slot)
{
    return DataCenter::getInst()->getFeatures().ballSlotDivisors[static_cast<size_t>(slot)];
}

double FreeBonusGame::slotPrize(int slot, double bet)
{
    return bet / slotDivisor(slot);
}

void FreeBonusGame::createView(GameScreenServices* holder)
{
    eng::Node* parent = holder ? holder->getPopLayer() : nullptr;
    if (parent && !parent->getChildByTag(kTag)) {
        auto* ballGame = new FreeBonusGameView();
        ballGame->createView(EPopEffect::PopIn, true);
        parent->addChild(ballGame, 0, kTag);
        ballGame->setPosition(0.f, kHiddenY);
        ballGame->setVisible(false);
        link.attach(ballGame, holder);
    } else if (parent) {
        // The pop layer already holds a view under this tag, so the link is pointed at that one
        // and no second view is added.
        link.attach(dynamic_cast<FreeBonusGameView*>(parent->getChildByTag(kTag)), holder);
    }
    retryCount = 0;
}

void FreeBonusGame::slideIn()
{
    FreeBonusGameView* view = link.view();
    if (!view) return;
    view->setVisible(true);
    // Drops a slide-out that may still be running, since its last step would hide the view that is
    // now coming in.
    view->stopAllActions();
    view->runAction(eng::MoveTo::create(kSlideIn, eng::Vec2(0.f, 0.f)));
    eng::AudioEngine::instance().playBackgroundMusic("audio/bonus_game_bg.mp3", true);
}

void FreeBonusGame::show()
{
    retryCount = 0;
    resumed = false;
    bet = level()->getBet();
    FeatureState state;
    state.setInt(kBalls, kBallsPerGame);
    state.setInt(kRetries, 0);
    state.setNumber(kBet, static_cast<double>(bet));
    game = FeatureHold::open(FeatureHold::kBall, level()->getCurLevel(), 0.f, state);
    slideIn();
    if (FreeBonusGameView* view = link.view()) view->resetView(bet);
}

void FreeBonusGame::takeUpKeptGame()
{
    std::optional<SFeatureHold> kept = FeatureHold::findOpen(FeatureHold::kBall, level()->getCurLevel());
    FreeBonusGameView* view = link.view();
    GameScreenServices* screen = link.screen();
    if (!kept || !view || !screen) return;
    game = *kept;
    retryCount = game.state.getInt(kRetries, 0, 0, 1);
    // The bet comes from the record so that the slots go on paying by the bet the game was opened
    // with, even if the level's bet has changed since.
    bet = static_cast<float>(game.state.getNumber(kBet, static_cast<double>(level()->getBet())));
    // Tells hide to undo the lock set just below instead of sending a trigger.
    resumed = true;
    // No flow waits for this game: the bars stay locked until it is over.
    screen->setNotDisturb(true);
    screen->enableSpinBtn(false);
    slideIn();
    view->resume(game.state.getInt(kBalls, 0, 0, kBallsPerGame), game.held, bet);
}

void FreeBonusGame::reset()
{
    if (FreeBonusGameView* view = link.view()) view->reset();
}

void FreeBonusGame::saveProgress(int32_t ballsOwed, double prize)
{
    // With no record opened yet there is nothing to write the progress to.
    if (game.id == 0) return;
    game.held = prize;
    game.state.setInt(kBalls, ballsOwed);
    game.state.setInt(kRetries, retryCount);
    FeatureHold::save(game);
}

void FreeBonusGame::hide()
{
    FreeBonusGameView* shown = link.view();
    if (!shown) return;
    shown->runAction(eng::Sequence::create({
        eng::MoveTo::create(kSlideOut, eng::Vec2(0.f, kHiddenY)),
        eng::CallFunc::create([shown] { ZKSceneTools::hide(shown); }),
    }));
    shown->onHide();
    const double prize = shown->getScore();
    if (game.id != 0) {
        // payOut is given the record and not the prize, so the final score has to be put into it
        // first.
        game.held = prize;
        FeatureHold::payOut(game);
    }
    PlayCounters::getInst()->note(EPlayedFeature::BallGames);
    GameScreenServices* screen = link.screen();
    if (!screen) return;
    screen->refreshCoin();
    if (resumed) {
        resumed = false;
        screen->setNotDisturb(false);
        screen->enableSpinBtn(true);
        screen->playBGM();
        CoinFlyLabel::showOnGameScreen(*screen, prize);
        return;
    }
    // On other slot types the prize is already paid at this point, but there is no music change,
    // banner or trigger.
    if (level()->getSlotType() != LevelData::kSlotNormal) return;
    screen->playBGM();
    // The flow goes on once the prize banner has gone: no spin runs under it.
    CoinFlyLabel::showOnGameScreen(*screen, prize, [screen] { screen->sendTrigger(FlowTrigger::kBonusOver); });
}
