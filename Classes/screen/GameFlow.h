// GameFlow: the slot game's meaning of the script words in "SlotFlow.flow" and
// "FallSlotFlow.flow". The flow engine hands it every node's command and every conditional
// edge's predicate; it calls the slot logic, the spin settlement (the stake, experience
// and its reward, a free spin taken), the reels, the screen, the effects queue and the bars. A command outside the vocabulary does nothing; a predicate outside it is true,
// so a misspelt condition always takes its edge. The vocabulary is published once, from the
// same tables the delegate dispatches on, so the flow manager's load check and flowtool
// judge the flow files against exactly what the game understands.
//
// One instance per game screen, owned by the screen; the flow manager only points at it.
#pragma once

#include "flow/ZKFlowDelegate.h"
#include "flow/ZKFlowVocabulary.h"

#include <cstdint>
#include <string>
#include <vector>

class GameMainView;
class GameSlotMachine;
class SpinBtn;

class GameFlow final : public ZKFlowDelegate {
public:
    /// The flow file of normal levels (slot type 0).
    static constexpr const char* kSlotFlow = "SlotFlow.flow";
    /// The flow file of falling-symbol levels (slot type 1).
    static constexpr const char* kFallSlotFlow = "FallSlotFlow.flow";

    GameFlow() = default;
    ~GameFlow() = default;
    GameFlow(const GameFlow&) = delete;
    GameFlow& operator=(const GameFlow&) = delete;

    /// The commands and predicates below, the end command, the waits the commands rely on
    /// and the grid decided before the reels start: what the game's flow files must honour.
    static const ZKFlowVocabulary& vocabulary();

    /// Points the delegate at its screen and reels and clears the run flags.
    void init(GameMainView* view, GameSlotMachine* machine);
    void setSpinBtn(SpinBtn* button) { spinBtn = button; }

    /// Carries out one command of the vocabulary; unknown commands do nothing.
    void runScript(const char* scriptName, std::vector<std::string>& args) override;
    /// Answers one predicate of the vocabulary; unknown predicates are true.
    bool judgeScript(const char* scriptName, std::vector<std::string>& args) override;

    bool getIsAmazing() const { return isAmazing; }
    bool getHasFreeSpin() const { return hasFreeSpin; }
    bool getHasBonus() const { return hasBonus; }
    bool getIsAuto() const { return isAuto; }
    bool getIsInFreeSpinMode() const { return isInFreeSpinMode; }
    /// A kept free-spin run goes on: the next spins of the flow are free spins.
    void resumeFreeSpinMode() { isInFreeSpinMode = true; }
    int32_t getAmazingCount() const { return amazingCount; }

private:
    using Command = void (GameFlow::*)(const std::vector<std::string>& args);
    using Predicate = bool (GameFlow::*)(const std::vector<std::string>& args);
    struct CommandEntry {
        const char* name;
        Command run;
    };
    struct PredicateEntry {
        const char* name;
        Predicate judge;
    };
    static const CommandEntry kCommands[];
    static const PredicateEntry kPredicates[];

    // Commands.
    void judgeAmazing(const std::vector<std::string>& args);
    void justSpin(const std::vector<std::string>& args);
    void judgeFreeSpin(const std::vector<std::string>& args);
    void spendCoin(const std::vector<std::string>& args);
    void clearBoost(const std::vector<std::string>& args);
    void spendGem(const std::vector<std::string>& args);
    void judgeAuto(const std::vector<std::string>& args);
    void showFreeSpinButton(const std::vector<std::string>& args);
    void addFreeSpinTimes(const std::vector<std::string>& args);
    void showFreeSpinEffect(const std::vector<std::string>& args);
    void showFreeSpinEffectAutoHide(const std::vector<std::string>& args);
    void hideFreeSpinEffect(const std::vector<std::string>& args);
    void genResult(const std::vector<std::string>& args);
    void addExp(const std::vector<std::string>& args);
    void setDisturb(const std::vector<std::string>& args);
    void startAmazingMode(const std::vector<std::string>& args);
    void amazingEffect(const std::vector<std::string>& args);
    void genAmazingData(const std::vector<std::string>& args);
    void setInFreeSpinMode(const std::vector<std::string>& args);
    void setInAutoSpinMode(const std::vector<std::string>& args);
    void amazingTimeStep(const std::vector<std::string>& args);
    void stopAmazingMode(const std::vector<std::string>& args);
    void displaySlotEnd(const std::vector<std::string>& args);
    void freeSpinStep(const std::vector<std::string>& args);
    void exitFreeSpinMode(const std::vector<std::string>& args);
    void end(const std::vector<std::string>& args);
    void setSlotStateSpinEnd(const std::vector<std::string>& args);
    void fallSpin(const std::vector<std::string>& args);
    void addLampsCount(const std::vector<std::string>& args);
    void supplementSpin(const std::vector<std::string>& args);
    void clearLamps(const std::vector<std::string>& args);
    void clearLampsNum(const std::vector<std::string>& args);
    void popAskKeepLamps(const std::vector<std::string>& args);
    void checkInDontAskState(const std::vector<std::string>& args);
    void judgeSword(const std::vector<std::string>& args);
    void showBunosGame(const std::vector<std::string>& args);
    void setDefaultSpinBtn(const std::vector<std::string>& args);
    void showGameOver(const std::vector<std::string>& args);
    void restartFight(const std::vector<std::string>& args);
    void checkFightEnd(const std::vector<std::string>& args);
    void waitEffectsIdle(const std::vector<std::string>& args);

    // Predicates.
    bool isAmazingNow(const std::vector<std::string>& args);
    bool isAutoSet(const std::vector<std::string>& args);
    bool notEnoughCoin(const std::vector<std::string>& args);
    bool notEnoughGemForBoost(const std::vector<std::string>& args);
    bool hasFreeSpinSet(const std::vector<std::string>& args);
    bool isInFreeSpinModeSet(const std::vector<std::string>& args);
    bool isLightHasCombo(const std::vector<std::string>& args);
    bool amazingTimeOver(const std::vector<std::string>& args);
    bool useUpFreeSpin(const std::vector<std::string>& args);
    bool isWin(const std::vector<std::string>& args);
    bool lampsEnoughForFreeSpin(const std::vector<std::string>& args);
    bool needMoreLamps(const std::vector<std::string>& args);
    bool inDontAskState(const std::vector<std::string>& args);
    bool hasBonusNow(const std::vector<std::string>& args);
    bool hasEnouphGemToTry(const std::vector<std::string>& args);
    bool level4check(const std::vector<std::string>& args);
    bool gameOver(const std::vector<std::string>& args);

    GameMainView* view = nullptr;        // the screen that owns this delegate
    GameSlotMachine* machine = nullptr;  // child of the screen
    SpinBtn* spinBtn = nullptr;          // child of the bottom bar
    bool isAmazing = false;
    bool hasFreeSpin = false;
    bool hasBonus = false;
    bool isAuto = false;
    bool isInFreeSpinMode = false;
    int32_t amazingCount = 0;
};
