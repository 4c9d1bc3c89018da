// The double-up's rules, its record in the profile and the table's comings and goings.
#include "bonus/DoubleGame.h"

#include "base/PlayCounters.h"
#include "base/ZKSceneTools.h"
#include "bonus/DoubleGameView.h"
#include "core/GameScreenServices.h"
#include "core/MessageBoxPopView.h"
#include "data/DataCenter.h"

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/store/SettingsStore.h"

#include <cstdio>

namespace {

// Runs one double-up game from stake to payout and keeps its journal record in step with the
// rules. enter() turns the last win into the stake and opens the record. The table then reports
// picks, retries and surrenders, and each of these changes the rules first and rewrites the record
// after. hide() ends the game through settle(), which pays what the record holds. createView() has
// to come before enter(), which needs the attached screen.
constexpr int kNoticeFontSize = 26;

} // namespace

// An open game is settled before the link moves to the new holder. A null holder still settles it
// and clears the deal, but attaches nothing.
void DoubleGame::createView(GameScreenServices* holder)
{
    if (isPlaying()) leftWithScreen();
    eng::Node* parent = holder ? holder->getPopLayer() : nullptr;
    if (parent && !parent->getChildByTag(kViewTag)) {
        auto* table = new DoubleGameView();
        table->createView(EPopEffect::PopIn, true);
        parent->addChild(table);
        table->setTag(kViewTag);
        table->setVisible(false);
        table->setPosition(0.f, kHiddenY);
        link.attach(table, holder);
    } else if (parent) {
        link.attach(dynamic_cast<DoubleGameView*>(parent->getChildByTag(kViewTag)), holder);
    }
    rules.clearDeal();
}

void DoubleGame::leftWithScreen()
{
    // Only a record the profile still holds open is this game's (a host may have started
    // the game afresh on another profile since).
    const std::optional<SFeatureHold> kept = FeatureHold::findOpen(FeatureHold::kDoubleUp);
    if (!kept || kept->id != hold.id) {
        hold = SFeatureHold{};
        return;
    }
    const double paid = settle();
    PlayCounters::getInst()->note(EPlayedFeature::DoubleUps);
    ENG_LOG("double-up: left with its screen, paid %.0f", paid);
}

bool DoubleGame::enter()
{
    GameScreenServices* screen = link.screen();
    if (!screen || isPlaying()) return false;
    LevelData* level = DataCenter::getInst()->getLevelData();
    const double lastWin = level->getLastWin();
    if (lastWin <= 0.0) return false;
    UserInfo* user = DataCenter::getInst()->getUserInfo();
    // A balance short of the win is told so before anything is asked of the profile: a
    // refused coin change would also reset the capital statistics as for a broke player.
    bool taken = false;
    if (user->getCoins() >= lastWin) {
        // The stake and the record share one transaction, so the coins cannot be gone without a
        // record that owes them. rules.start() comes first because the record is filled from
        // owed() and counters(): a stake of 500 opens with 500 x 1 = 500 owed, which a quit before
        // the first pick would give back.
        eng::SettingsStore::Transaction together;
        taken = user->addCoins(-lastWin, ECoinSource::GameWin, ECoinMeter::Features);
        if (taken) {
            rules.start(lastWin);
            hold = FeatureHold::open(FeatureHold::kDoubleUp, level->getCurLevel(), rules.owed(), rules.counters());
        }
    }
    if (!taken) {
        screen->setCanDouble(false);
        refuseStake(lastWin);
        return false;
    }
    ENG_LOG("double-up: stake %.0f", rules.getStake());
    screen->refreshCoin();
    show();
    eng::AudioEngine::instance().playBackgroundMusic(kMusic, true);
    return true;
}

void DoubleGame::refuseStake(double lastWin) const
{
    char message[200];
    std::snprintf(message, sizeof message,
                  "Your coins no longer hold the last win of %.0f, so it cannot be doubled. Win again to play.",
                  lastWin);
    eng::logMessage(eng::LogLevel::Warning, "double-up: the stake of %.0f was refused", lastWin);
    GameScreenServices* screen = link.screen();
    if (!screen) return;
    auto* box = new MessageBoxPopView();
    box->createView("Double up", message, "common/ok.png", nullptr, nullptr, nullptr, nullptr, nullptr, false,
                    kNoticeFontSize);
    screen->getPopLayer()->addChild(box, BasePopView::kZOrder);
    box->setPosition(ZKSceneTools::getMidPos(box));
}

void DoubleGame::show()
{
    DoubleGameView* view = link.view();
    if (!view) return;
    view->setVisible(true);
    genData();
    // A slide-out still running ends by hiding the table, so it is stopped before the slide-in
    // starts.
    view->stopActionByTag(kSlideActionTag);
    eng::Action* slide = eng::MoveTo::create(kShowSeconds, eng::Vec2(0.f, 0.f));
    slide->setTag(kSlideActionTag);
    view->runAction(slide);
    view->resetView();
    view->showData();
}

void DoubleGame::hide()
{
    if (!isPlaying()) return;
    if (DoubleGameView* view = link.view()) {
        view->stopActionByTag(kSlideActionTag);
        eng::Action* slide = eng::Sequence::create({
            eng::MoveTo::create(kHideSeconds, eng::Vec2(0.f, kHiddenY)),
            eng::CallFuncN::create([](eng::Node* table) { ZKSceneTools::hide(table); }),
        });
        slide->setTag(kSlideActionTag);
        view->runAction(slide);
    }
    // A give-up has already set the multiplier to 1, so a lost game reports 1 to the screen
    // whatever it had reached before.
    const int32_t result = rules.getMulti();
    const double paid = settle();
    PlayCounters::getInst()->note(EPlayedFeature::DoubleUps);
    ENG_LOG("double-up: over at multiplier %d, paid %.0f", static_cast<int>(result), paid);
    if (GameScreenServices* screen = link.screen()) {
        screen->onDoubleGameOver(result, rules.getStake());
        screen->refreshGem();
    }
}

// Pays the amount held in the record, not one worked out afresh from the rules. A return of 0 can
// mean no open game, a lost one whose record is just closed, or a refused payout.
double DoubleGame::settle()
{
    if (!isPlaying()) return 0.f;
    const double owed = hold.held;
    if (owed <= 0.f) {
        FeatureHold::close(hold);
        return 0.f;
    }
    if (!FeatureHold::payOut(hold)) {
        // The record stays open in the profile; the next start pays it.
        eng::logMessage(eng::LogLevel::Error, "double-up: the prize of %.0f was refused; it is paid at the next start",
                        owed);
        hold = SFeatureHold{};
        return 0.f;
    }
    return owed;
}

void DoubleGame::genData()
{
    rules.deal();
}

// With a stake of 100 at multiplier 2, a marked card whose row factor is 3 makes the multiplier 6
// and the record 600. A miss makes the record 0 but leaves the multiplier at 2, ready for a retry.
void DoubleGame::onPick(int index)
{
    if (index < 0 || index >= kCardCount) return;
    const bool marked = rules.pick(index);
    if (isPlaying()) saveHold();
    ENG_LOG("double-up: card %d %s, multiplier %d", index, marked ? "marked" : "missed",
            static_cast<int>(rules.getMulti()));
}

// The retry clears the miss, so the save after it puts the full prize back into the record.
void DoubleGame::onSaved()
{
    rules.retry();
    if (isPlaying()) saveHold();
    DoubleGameView* view = link.view();
    if (!view) return;
    view->resetView();
    view->showData();
}

void DoubleGame::onGiveUp()
{
    rules.giveUp();
    if (isPlaying()) saveHold();
}

bool DoubleGame::buyRetry()
{
    // The price follows the card missed last: card 6 lies in row 2, so the retry costs 4 gems.
    const int price = retryPrice();
    UserInfo* user = DataCenter::getInst()->getUserInfo();
    if (!canSave() || user->getGems() < price) return false;
    {
        // The gems and the prize they bring back land together.
        eng::SettingsStore::Transaction together;
        // A refused charge leaves before onSaved(), so the miss stands and the record stays at 0.
        if (!user->addGems(-price)) return false;
        onSaved();
    }
    ENG_LOG("double-up: retry bought for %d gems", price);
    return true;
}

// Call it after the rules have changed, or the old amount is stored. The id is left alone, so the
// same record is rewritten.
void DoubleGame::saveHold()
{
    hold.held = rules.owed();
    hold.state = rules.counters();
    FeatureHold::save(hold);
}
