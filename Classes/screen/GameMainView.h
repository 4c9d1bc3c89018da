// GameMainView: the full-screen view of one slot level. It lays out the level's background,
// reel frame, reels, top and bottom bars, the pop-up layer for dialogs and bonus games and
// the effect layer, registers the level's flow file with the flow engine through its own
// GameFlow, and starts that flow when the player spins. The flow, the reels and the bars
// call back into it for everything visible: coins, experience, the coin fly-in, the bars'
// not-disturb lock, the amazing-mode look, the touch-bonus button and level 4's fight. The
// feature games and the dialogs reach it only through GameScreenServices, which it
// implements; it hands them its services when it builds their views.
//
// Ownership: the view belongs to the scene that ViewMgr built for it; its children belong to
// it through the node tree; the flow delegate is owned here and outlives the flow's listing
// (the flow is unlisted when the view leaves the scene).
#pragma once

#include "base/EventsManager.h"
#include "core/BaseView.h"
#include "core/GameScreenServices.h"
#include "data/WinningsHolder.h"
#include "screen/LocalLevelName.h"

#include "engine/base/Geometry.h"

#include <array>
#include <memory>
#include <string>

class FightMode;
class GameBottomView;
class GameFighter;
class GameFlow;
class GameSlotMachine;
class GameTopView;
class MainMenuHourBonus;
class ZKImage;
class ZKLabelNumber;
class ZKSimpleButton;

namespace eng {
class Layer;
} // namespace eng

class GameMainView : public BaseMainView, public IEventsHandler, public GameScreenServices {
public:
    /// Tag of the effect layer that GameEffectMgr draws into.
    static constexpr int kEffectLayerTag = 1111;
    /// Coins in the fly-in pool.
    static constexpr int kCoinPoolSize = 20;

    GameMainView();

    /// Builds the whole screen in its fixed order (layout, sounds, flow, per-frame update).
    void setupRequestView() override;

    /// The spin button was tapped: starts the level's flow when the reels are idle, stops
    /// them early while they spin on a normal level other than 5, else nothing.
    void spin();
    /// The touch-bonus button: free spins start.
    void onClick(eng::Ref* sender);

    /// Enables or disables the spin button.
    void enableSpinBtn(bool enable) override;
    /// Shows or hides the touch-bonus button; the spin button is disabled either way.
    void showFreeSpinBtn(bool show);
    /// The spin button entered or left auto-spin.
    void startAutoSpinMode();
    void stopAutoSpinMode();
    /// Locks (true) or unlocks the bars while a spin runs.
    void setNotDisturb(bool notDisturb) override;
    bool isNotDisturb() const { return notDisturb; }
    /// Whether the last win may go into the double-up game.
    void setCanDouble(bool canDouble) override;
    /// No double-up for the last win any more.
    void clearDoubleGame();
    /// A spin paid `win`: the bottom bar shows it and offers it for the double-up.
    void refreshLastWin(int win);
    /// The bottom bar's gem label from the profile.
    void refreshGem() override;
    void refreshTotalBet() override;
    /// The top bar's coin label rolls to the balance.
    void refreshCoin() override;
    /// Refreshes the experience bar; `interval` is the timer's and is ignored.
    void refreshExp(float interval);
    /// refreshExp() once, 1.0 s from now.
    void delayRefreshExp();
    /// Sets the boost bought with gems and shows its mark.
    void setBoost(int boost);

    /// Flies coins from the reels to the coin counter for a win of `coins`.
    void addCoinEffect(double coins) override;
    /// Sends one pooled coin of index `index` along one of the two random paths.
    void coinJump(ZKImage* sprite, int index);

    /// Amazing mode's background look: tint pulse and shake, and its sound.
    void startAmazingMode();
    /// Stops the look and puts the background back.
    void endAmazingMode();

    /// Takes up what the profile kept for this screen: the notice of a game completed at
    /// start, a dig left open, and a free-spin run left on this level (started again, or
    /// its button shown).
    void takeUpKeptGames();
    /// The kept games that wait while a kept dig is played: the free-spin run, the sword.
    void takeUpKeptRuns() override;

    /// The double-up game closed with `multiplier` on `stake` and has paid its prize: shows
    /// it as the last win (0 for a lost game), offers no double-up for it, and brings the
    /// level's music back.
    void onDoubleGameOver(int multiplier, double stake) override;

    /// The level's music, looping.
    void playBGM() override;
    /// The ticking sound of level 4's start pointer.
    void playTick();
    /// The sound of the pointer leaving.
    void playMissSound();
    /// Level 4's start pointer.
    void showPointHere();

    // Level 4's fight (FightMode does the work and runs its own timers: the Titan's turn,
    // the delayed end of a turn, the restart; nothing happens on the other levels).
    /// The hero's turn for a finished spin's `win`, credited by the spin settlement.
    void fight(float win);
    /// The flow's end of a fight turn: sends "fightEnd" at once or after the hero's strike.
    void checkFightEnd();
    /// True when one of the fighters is down.
    bool isFightEnd() const;
    /// Ends the fight when a fighter is down: the award or the defeat.
    void showGameOver();
    /// Both fighters back to full strength, the pool empty.
    void restartFight();
    /// What may hold a spin's winnings on this screen: level 4's fight, the free-spin run
    /// while its bar shows.
    SWinningsHolders getWinningsHolders() const;
    /// Level 4's fight, or null on the other levels.
    FightMode* getFightMode() const { return fightMode; }
    GameFighter* getPlayer() const;
    GameFighter* getEnemy() const;
    ZKLabelNumber* getFightPool() const;

    /// The parent of every dialog and bonus-game view opened during play.
    eng::Layer* getPopLayer() const override { return popLayer; }
    /// The screen itself.
    eng::Node* getScreenNode() override { return this; }
    /// Sends `trigger` to the flow registered for this screen, if any.
    void sendTrigger(const char* trigger) override;
    /// The screen's flow delegate (owned by the screen).
    GameFlow* getFlowDelegate() const { return flowDelegate.get(); }
    GameSlotMachine* getSlotMachine() const { return slotMachine; }
    GameTopView* getTopView() const { return topView; }
    GameBottomView* getBottomView() const { return bottomView; }
    MainMenuHourBonus* getHourBonus() const { return hourBonus; }
    ZKSimpleButton* getTouchBonusButton() const { return touchBonusButton; }
    const std::array<ZKImage*, kCoinPoolSize>& getCoinSprites() const { return coinSprites; }
    ZKImage* getBackground() const { return background; }
    /// Seconds since the screen started or last came back from the background.
    float getElapsed() const { return static_cast<float>(elapsed); }
    /// The flow file of the current level's slot type, or null for a type without one.
    static const char* levelFlowName();
    /// Why the current level cannot open (its flow file is refused, or a table it reads has a
    /// finding of the table lint: the file, the row and the reason), or "" when it can.
    static std::string levelRefusal();

    /// Flow timers, elapsed time and "on_tick", once per frame.
    void update(float dt) override;
    /// After the entering transition: the level's opening effect.
    void onEnterTransitionDidFinish() override;
    /// Unlists the level's flow.
    void onExit() override;
    /// Opens the exit dialog, or closes it when it is open.
    void onBackKey() override;
    /// "hour_bonus_coins" flies coins in; "foreground" restarts the seconds count;
    /// "gems_changed" refreshes the gem label.
    void onEvent(const char* name, const SEventParameters* params) override;

protected:
    ~GameMainView() override;

private:
    void addBackground();
    void addReelFrame();
    void addTouchBonusButton();
    void addCoinPool();
    void addFightMode();
    void addEffectLayer();
    void registerFlow();
    /// Unlists the level's flow (nothing when it is not listed).
    void unregisterFlow();
    /// Where flown coins land: the coin counter, or level 4's fight pool.
    eng::Vec2 coinDestination() const;
    void showRecoveryNotice();
    void resumeFreeSpins();
    /// Starts the flow on a kept run that had been started before.
    void startKeptRun();
    /// Pays a kept run whose spins were all played.
    void finishKeptRun();

    GameTopView* topView = nullptr;         // child
    GameBottomView* bottomView = nullptr;   // child
    GameSlotMachine* slotMachine = nullptr; // child
    MainMenuHourBonus* hourBonus = nullptr; // child
    eng::Layer* popLayer = nullptr;         // child
    ZKImage* background = nullptr;          // child
    bool notDisturb = false;
    ZKSimpleButton* touchBonusButton = nullptr;   // in its own menu, a child
    std::array<ZKImage*, kCoinPoolSize> coinSprites{}; // children
    FightMode* fightMode = nullptr;                    // child, level 4 only
    std::unique_ptr<GameFlow> flowDelegate;
    // The flow file registered for this screen: the current level may change before the
    // screen leaves (the next screen is built first), so it is not looked up again.
    const char* flowName = nullptr;
    // A kept run waits for the touch-bonus button, with no flow waiting for its trigger.
    bool waitingKeptRun = false;
    // Summed in double: float sums of 1/60 s fall short of whole seconds by a rounding
    // error and would show each new second a frame late.
    double elapsed = 0.0;
};
