// The double-up's rules, its record in the profile and the table's comings and goings.
#include "bonus/DoubleGame.h"

#include "base/PlayCounters.h"
#include "base/ZKSceneTools.h"
#include "bonus/DoubleGameView.h"
#include "core/GameScreenServices.h"
#include "core/MessageBoxPopView.h"
#include "data/DataCenter.h"
#include "slot/GameRandom.h"

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/store/SettingsStore.h"

#include <cstdio>
#include <limits>

namespace {

constexpr const char* kStake = DoubleGame::kStateStake;
constexpr const char* kMulti = DoubleGame::kStateMulti;
constexpr const char* kSaves = DoubleGame::kStateSaves;
// The most a single success multiplies by (a card of the row of four).
constexpr double kBestFactor = 4.0;
constexpr int kNoticeFontSize = 26;

} // namespace

int DoubleGame::groupOf(int index)
{
    if (index < 2) return 0;
    if (index > 4) return 2;
    return 1;
}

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
        view = table;
        screen = holder;
    } else if (parent) {
        view = dynamic_cast<DoubleGameView*>(parent->getChildByTag(kViewTag));
        screen = view ? holder : nullptr;
    }
    cards.reset();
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
    const float paid = settle();
    PlayCounters::getInst()->note(EPlayedFeature::DoubleUps);
    ENG_LOG("double-up: left with its screen, paid %.0f", static_cast<double>(paid));
}

bool DoubleGame::enter()
{
    if (!screen || isPlaying()) return false;
    LevelData* level = DataCenter::getInst()->getLevelData();
    const float lastWin = level->getLastWin();
    if (lastWin <= 0.f) return false;
    UserInfo* user = DataCenter::getInst()->getUserInfo();
    // A balance short of the win is told so before anything is asked of the profile: a
    // refused coin change would also reset the capital statistics as for a broke player.
    bool taken = false;
    if (user->getCoins() >= lastWin) {
        eng::SettingsStore::Transaction together;
        taken = user->addCoins(-lastWin, ECoinSource::GameWin, ECoinMeter::Features);
        if (taken) {
            stake = lastWin;
            multi = 1;
            saveCount = 0;
            hold = FeatureHold::open(FeatureHold::kDoubleUp, level->getCurLevel(), stake, counters());
        }
    }
    if (!taken) {
        screen->setCanDouble(false);
        refuseStake(lastWin);
        return false;
    }
    ENG_LOG("double-up: stake %.0f", static_cast<double>(stake));
    screen->refreshCoin();
    show();
    eng::AudioEngine::instance().playBackgroundMusic(kMusic, true);
    return true;
}

void DoubleGame::refuseStake(float lastWin) const
{
    char message[200];
    std::snprintf(message, sizeof message,
                  "Your coins no longer hold the last win of %.0f, so it cannot be doubled. Win again to play.",
                  static_cast<double>(lastWin));
    eng::logMessage(eng::LogLevel::Warning, "double-up: the stake of %.0f was refused", static_cast<double>(lastWin));
    if (!screen) return;
    auto* box = new MessageBoxPopView();
    box->createView("Double up", message, "common/ok.png", nullptr, nullptr, nullptr, nullptr, nullptr, false,
                    kNoticeFontSize);
    screen->getPopLayer()->addChild(box, BasePopView::kZOrder);
    box->setPosition(ZKSceneTools::getMidPos(box));
}

void DoubleGame::show()
{
    if (!view) return;
    view->setVisible(true);
    multi = 1;
    genData();
    view->stopActionByTag(kSlideActionTag);
    eng::Action* slide = eng::MoveTo::create(kShowSeconds, eng::Vec2(0.f, 0.f));
    slide->setTag(kSlideActionTag);
    view->runAction(slide);
    view->resetView();
    view->showData();
    saveCount = 0;
}

void DoubleGame::hide()
{
    if (!isPlaying()) return;
    if (view) {
        view->stopActionByTag(kSlideActionTag);
        eng::Action* slide = eng::Sequence::create({
            eng::MoveTo::create(kHideSeconds, eng::Vec2(0.f, kHiddenY)),
            eng::CallFuncN::create([](eng::Node* table) { ZKSceneTools::hide(table); }),
        });
        slide->setTag(kSlideActionTag);
        view->runAction(slide);
    }
    const int32_t result = multi;
    const float paid = settle();
    PlayCounters::getInst()->note(EPlayedFeature::DoubleUps);
    ENG_LOG("double-up: over at multiplier %d, paid %.0f", static_cast<int>(result), static_cast<double>(paid));
    if (screen) {
        screen->onDoubleGameOver(result, stake);
        screen->refreshGem();
    }
}

float DoubleGame::settle()
{
    if (!isPlaying()) return 0.f;
    const float owed = hold.held;
    if (owed <= 0.f) {
        FeatureHold::close(hold);
        return 0.f;
    }
    if (!FeatureHold::payOut(hold)) {
        // The record stays open in the profile; the next start pays it.
        eng::logMessage(eng::LogLevel::Error, "double-up: the prize of %.0f was refused; it is paid at the next start",
                        static_cast<double>(owed));
        hold = SFeatureHold{};
        return 0.f;
    }
    return owed;
}

void DoubleGame::genData()
{
    cards.reset();
    const long r1 = GameRandom::draw();
    const long r2 = GameRandom::draw();
    const long r3 = GameRandom::draw();
    cards.set(static_cast<size_t>(r1 % 2));
    cards.set(static_cast<size_t>(r2 % 3 + 2));
    cards.set(static_cast<size_t>(r3 % 4 + 5));
}

void DoubleGame::onPick(int index)
{
    if (index < 0 || index >= kCardCount) return;
    lastPick = index;
    const bool marked = cards.test(static_cast<size_t>(index));
    if (marked) multi *= groupOf(index) + 2;
    if (isPlaying()) saveHold(marked ? stake * static_cast<float>(multi) : 0.f);
    ENG_LOG("double-up: card %d %s, multiplier %d", index, marked ? "marked" : "missed", static_cast<int>(multi));
}

void DoubleGame::onSaved()
{
    saveCount += 1;
    if (isPlaying()) saveHold(stake * static_cast<float>(multi));
    genData();
    if (!view) return;
    view->resetView();
    view->showData();
}

void DoubleGame::onGiveUp()
{
    multi = 1;
    if (isPlaying()) saveHold(0.f);
}

bool DoubleGame::buyRetry()
{
    const int price = retryPrice();
    UserInfo* user = DataCenter::getInst()->getUserInfo();
    if (!canSave() || user->getGems() < static_cast<float>(price)) return false;
    {
        // The gems and the prize they bring back land together.
        eng::SettingsStore::Transaction together;
        if (!user->addGems(-static_cast<float>(price))) return false;
        onSaved();
    }
    ENG_LOG("double-up: retry bought for %d gems", price);
    return true;
}

bool DoubleGame::canDealAgain() const
{
    const double nextMulti = static_cast<double>(multi) * kBestFactor;
    return nextMulti <= std::numeric_limits<int32_t>::max() &&
           static_cast<double>(stake) * nextMulti <= static_cast<double>(UserInfo::kBalanceLimit);
}

FeatureState DoubleGame::counters() const
{
    FeatureState state;
    state.setNumber(kStake, static_cast<double>(stake));
    state.setInt(kMulti, multi);
    state.setInt(kSaves, saveCount);
    return state;
}

void DoubleGame::saveHold(float held)
{
    hold.held = held;
    hold.state = counters();
    FeatureHold::save(hold);
}

void DoubleGame::forgetView(const DoubleGameView* gone)
{
    if (view != gone) return;
    view = nullptr;
    screen = nullptr;
}
