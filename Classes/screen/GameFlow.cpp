// The script vocabulary of the slot flows: one table of commands and one of predicates,
// each searched in a fixed order by the whole name.
#include "screen/GameFlow.h"

#include "bonus/FreeBonusGame.h"
#include "bonus/FreeSpinGame.h"
#include "bonus/FreeSpinGrants.h"
#include "bonus/LightGame.h"
#include "core/FlowTriggers.h"
#include "data/DataCenter.h"
#include "data/SpinJournal.h"
#include "data/SpinSettlement.h"
#include "dialogs/OutOfCoinsPopView.h"
#include "flow/ZKFlowMgr.h"
#include "screen/GameEffectMgr.h"
#include "screen/GameMainView.h"
#include "screen/GameSlotMachine.h"
#include "screen/SpinBoost.h"
#include "screen/SpinBtn.h"

#include "engine/audio/AudioEngine.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr uint8_t kFreeSpinSymbol = kSymbolScatter;
constexpr uint8_t kBonusSymbol = kSymbolBonus;
constexpr double kGemsToTry = 10.0;
const eng::Vec2 kWildGrowPoint{-6.0f, 188.0f};

DataCenter* data()
{
    return DataCenter::getInst();
}

// Read anew at every call, so the stake, the experience and the coin check each use the bet that
// holds at their own moment.
float bet()
{
    return data()->getLevelData()->getBet();
}

int freeSpinsLeft()
{
    return FreeSpinGame::getInst()->getFreeSpinTimes();
}

int lampCount()
{
    return LightGame::getInst()->getLightNum();
}

// Looks through all results of the current grid, while judgeFreeSpin() stops at the first special
// symbol. No results means false.
bool resultsHold(uint8_t symbol)
{
    for (const Str_SlotResult& result : data()->getSlotMachineData()->getResult()) {
        if (result.picId == symbol) return true;
    }
    return false;
}

} // namespace

// The names have to match the flow scripts letter for letter, odd spellings included.
// "amazingTime++" and "freeSpin--" are plain names that are compared whole, not expressions to
// evaluate. The first match wins, so names must be unique. A new command that is answered later by
// a trigger also needs an entry in the waits of vocabulary().
const GameFlow::CommandEntry GameFlow::kCommands[] = {
    {"judgeAmazing", &GameFlow::judgeAmazing},
    {"justSpin", &GameFlow::justSpin},
    {"judgeFreeSpin", &GameFlow::judgeFreeSpin},
    {"spendCoin", &GameFlow::spendCoin},
    {"clearBoost", &GameFlow::clearBoost},
    {"spendGem", &GameFlow::spendGem},
    {"judgeAuto", &GameFlow::judgeAuto},
    {"showFreeSpinButton", &GameFlow::showFreeSpinButton},
    {"addFreeSpinTimes", &GameFlow::addFreeSpinTimes},
    {"showFreeSpinEffect", &GameFlow::showFreeSpinEffect},
    {"showFreeSpinEffectAutoHide", &GameFlow::showFreeSpinEffectAutoHide},
    {"hideFreeSpinEffect", &GameFlow::hideFreeSpinEffect},
    {"genResult", &GameFlow::genResult},
    {"addExp", &GameFlow::addExp},
    {"setDisturb", &GameFlow::setDisturb},
    {"startAmazingMode", &GameFlow::startAmazingMode},
    {"amazingEffect", &GameFlow::amazingEffect},
    {"genAmazingData", &GameFlow::genAmazingData},
    {"setInFreeSpinMode", &GameFlow::setInFreeSpinMode},
    {"setInAutoSpinMode", &GameFlow::setInAutoSpinMode},
    {"amazingTime++", &GameFlow::amazingTimeStep},
    {"stopAmazingMode", &GameFlow::stopAmazingMode},
    {"displaySlotEnd", &GameFlow::displaySlotEnd},
    {"freeSpin--", &GameFlow::freeSpinStep},
    {"exitFreeSpinMode", &GameFlow::exitFreeSpinMode},
    {"end", &GameFlow::end},
    {"setSlotStateSpinEnd", &GameFlow::setSlotStateSpinEnd},
    {"fallSpin", &GameFlow::fallSpin},
    {"addLampsCount", &GameFlow::addLampsCount},
    {"supplementSpin", &GameFlow::supplementSpin},
    {"clearLamps", &GameFlow::clearLamps},
    {"clearLampsNum", &GameFlow::clearLampsNum},
    {"popAskKeepLamps", &GameFlow::popAskKeepLamps},
    {"checkInDontAskState", &GameFlow::checkInDontAskState},
    {"judgeSword", &GameFlow::judgeSword},
    {"showBunosGame", &GameFlow::showBunosGame},
    {"setDefaultSpinBtn", &GameFlow::setDefaultSpinBtn},
    {"showGameOver", &GameFlow::showGameOver},
    {"restartFight", &GameFlow::restartFight},
    {"checkFightEnd", &GameFlow::checkFightEnd},
    {"waitEffectsIdle", &GameFlow::waitEffectsIdle},
};

// The predicates are a separate table with its own search, so a command name used as a condition
// is not found here and judgeScript() answers true for it.
const GameFlow::PredicateEntry GameFlow::kPredicates[] = {
    {"isAmazing", &GameFlow::isAmazingNow},
    {"isAuto", &GameFlow::isAutoSet},
    {"notEnoughCoin", &GameFlow::notEnoughCoin},
    {"notEnoughGemForBoost", &GameFlow::notEnoughGemForBoost},
    {"hasFreeSpin", &GameFlow::hasFreeSpinSet},
    {"isInFreeSpinMode", &GameFlow::isInFreeSpinModeSet},
    {"isLightHasCombo", &GameFlow::isLightHasCombo},
    {"amazingTimeOver", &GameFlow::amazingTimeOver},
    {"useUpFreeSpin", &GameFlow::useUpFreeSpin},
    {"isWin", &GameFlow::isWin},
    {"lampsEnoughForFreeSpin", &GameFlow::lampsEnoughForFreeSpin},
    {"needMoreLamps", &GameFlow::needMoreLamps},
    {"inDontAskState", &GameFlow::inDontAskState},
    {"hasBonus", &GameFlow::hasBonusNow},
    {"hasEnouphGemToTry", &GameFlow::hasEnouphGemToTry},
    {"level4check", &GameFlow::level4check},
    {"gameOver", &GameFlow::gameOver},
};

// Describes the tables as data: the known names, the command that ends a flow, which commands wait
// for which triggers, and which command has to come before which.
const ZKFlowVocabulary& GameFlow::vocabulary()
{
    // Built on the first call and shared by all later ones. The names are copied from the two
    // tables, so a new table entry appears here by itself; the waits and orders are written by
    // hand and have to be kept in step.
    static const ZKFlowVocabulary words = [] {
        ZKFlowVocabulary built;
        for (const CommandEntry& command : kCommands) built.commands.emplace_back(command.name);
        for (const PredicateEntry& predicate : kPredicates) built.predicates.emplace_back(predicate.name);
        built.endCommand = "end";
        // The commands answered by a trigger of the reels, the cascades, the sword pieces,
        // the lamps question, the ball game, the fight and the effects queue.
        built.waits = {
            {"justSpin", {FlowTrigger::kSpinEnd}},
            {"fallSpin", {FlowTrigger::kSpinEnd}},
            {"supplementSpin", {FlowTrigger::kSupplementSpinEnd}},
            {"judgeSword", {FlowTrigger::kReleaseWait}},
            {"popAskKeepLamps", {FlowTrigger::kChooseYes, FlowTrigger::kChooseNo}},
            {"showBunosGame", {FlowTrigger::kBonusOver}},
            {"checkFightEnd", {FlowTrigger::kFightEnd}},
            {"waitEffectsIdle", {FlowTrigger::kEffectsIdle}},
        };
        // The reels read the grid when they start; an amazing-mode step re-rolls the grid it
        // keeps in part, which decides it too.
        built.orders = {{{"genResult", "genAmazingData"}, {"justSpin", "fallSpin"}, "starts the reels", "so the reels show a stale grid"}};
        return built;
    }();
    return words;
}

// Must run before any script, because most commands use view and machine without a null check. The
// spin button is not set here and may be absent, which is why its uses are tested.
void GameFlow::init(GameMainView* screen, GameSlotMachine* reels)
{
    view = screen;
    machine = reels;
    isInFreeSpinMode = false;
    isAuto = false;
    amazingCount = 0;
    hasFreeSpin = false;
}

// A null or unknown name does nothing and reports nothing, so a misspelt command is skipped in
// silence.
void GameFlow::runScript(const char* scriptName, std::vector<std::string>& args)
{
    if (!scriptName) return;
    for (const CommandEntry& command : kCommands) {
        if (std::strcmp(scriptName, command.name) == 0) {
            (this->*command.run)(args);
            return;
        }
    }
}

// A null or unknown name answers true, so a misspelt condition counts as met.
bool GameFlow::judgeScript(const char* scriptName, std::vector<std::string>& args)
{
    if (!scriptName) return true;
    for (const PredicateEntry& predicate : kPredicates) {
        if (std::strcmp(scriptName, predicate.name) == 0) return (this->*predicate.judge)(args);
    }
    return true;
}

// ---- commands ----

void GameFlow::judgeAmazing(const std::vector<std::string>&)
{
    isAmazing = data()->getSlotMachineData()->isAmazingMode();
}

// On the wild level the column grown by the previous spin is cleared before the reels fall, or it
// would stand over the new grid. Both branches are answered by the same spin-end trigger, so a
// script needs no case of its own.
void GameFlow::justSpin(const std::vector<std::string>&)
{
    if (data()->getLevelData()->getCurLevel() == LevelData::kWildLevel) {
        GameEffectMgr::getInst()->playWildGrow(nullptr, eng::Vec2(0.0f, 0.0f));
        machine->justFallSpin();
    } else {
        machine->justSpin();
    }
}

// The first scatter or bonus in result order decides, and only one of the two flags can be set:
// with a bonus listed before a scatter, hasBonus is true and hasFreeSpin stays false. Both are
// cleared first, so a spin without either leaves no flag from the spin before.
void GameFlow::judgeFreeSpin(const std::vector<std::string>&)
{
    hasFreeSpin = false;
    hasBonus = false;
    for (const Str_SlotResult& result : data()->getSlotMachineData()->getResult()) {
        if (result.picId == kFreeSpinSymbol) {
            hasFreeSpin = true;
            return;
        }
        if (result.picId == kBonusSymbol) {
            hasBonus = true;
            return;
        }
    }
}

// The coins are redrawn after the stake has been taken, so the player sees the reduced balance.
void GameFlow::spendCoin(const std::vector<std::string>&)
{
    // On level 4 the spin's winnings belong to the running fight's pool.
    SpinSettlement::game().stake(bet(), view->getWinningsHolders());
    view->refreshCoin();
}

void GameFlow::clearBoost(const std::vector<std::string>&)
{
    SpinBoost::drop(*view);
}

void GameFlow::spendGem(const std::vector<std::string>&)
{
    SpinBoost::chargeSpin(*view);
}

// Decides whether the next spin starts by itself. It uses hasFreeSpin as judgeFreeSpin() left it,
// so that command has to run earlier in the same round.
void GameFlow::judgeAuto(const std::vector<std::string>&)
{
    // Asked once the spin and all it brought on are over: the round of its stake closes.
    SpinJournal::getInst()->closeRound();
    if (spinBtn && spinBtn->getState() == SpinBtn::kStateAutoSpin) {
        isAuto = true;
    } else {
        // A button that is not in its auto state does not end a free-spin run: with 3 free spins
        // left the answer is still true.
        isAuto = hasFreeSpin || freeSpinsLeft() > 0;
    }
}

void GameFlow::showFreeSpinButton(const std::vector<std::string>&)
{
    view->showFreeSpinBtn(true);
}

// Outside the falling-slot type the lamps play no part. There, a full row of lamps is worth its
// own number of spins, and the lamp count is cleared only after it has been read to choose the
// amount.
void GameFlow::addFreeSpinTimes(const std::vector<std::string>&)
{
    if (data()->getLevelData()->getSlotType() != LevelData::kSlotFall) {
        FreeSpinGame::getInst()->addFreeSpinTimes(FreeSpinGrants::granted());
        return;
    }
    FreeSpinGame::getInst()->addFreeSpinTimes(lampCount() >= LightGame::kMaxLights ? FreeSpinGrants::allLamps()
                                                                                  : FreeSpinGrants::granted());
    LightGame::getInst()->clearLightNum();
}

void GameFlow::showFreeSpinEffect(const std::vector<std::string>&)
{
    GameEffectMgr::getInst()->playEffectFreeSpinShow();
}

void GameFlow::showFreeSpinEffectAutoHide(const std::vector<std::string>&)
{
    GameEffectMgr::getInst()->playEffectFreeSpinAuto();
}

void GameFlow::hideFreeSpinEffect(const std::vector<std::string>&)
{
    GameEffectMgr::getInst()->playEffectFreeSpinStart();
}

// The journal's decide() is called after the grid has changed, never before. The other commands
// that alter the grid, genAmazingData, supplementSpin and displaySlotEnd on the wild level, keep
// the same order.
void GameFlow::genResult(const std::vector<std::string>&)
{
    data()->getSlotMachineData()->genResult();
    SpinJournal::getInst()->decide();
}

// Several levels gained at once still make a single request, which carries the level reported by
// the settlement. It is only queued here and shows once another effect ends or waitEffectsIdle
// runs.
void GameFlow::addExp(const std::vector<std::string>&)
{
    const SLevelUp levelUp = SpinSettlement::game().gainExperience(bet());
    if (levelUp.levelsGained > 0) GameEffectMgr::getInst()->pushPlayLevelUp(levelUp.level);
    view->delayRefreshExp();
}

// The argument is turned round twice: "true" calls setNotDisturb(false), while any other text, or
// no argument at all, calls setNotDisturb(true).
void GameFlow::setDisturb(const std::vector<std::string>& args)
{
    // The argument says whether the player may be disturbed again: "true" unlocks the bars.
    view->setNotDisturb(!(!args.empty() && args[0] == "true"));
}

void GameFlow::startAmazingMode(const std::vector<std::string>&)
{
    view->startAmazingMode();
}

void GameFlow::amazingEffect(const std::vector<std::string>&)
{
    machine->displayAmazingMode();
}

// Steps the grid already there, where genResult() makes a new one, and has to run before the reels
// start, as they read the grid at that moment.
void GameFlow::genAmazingData(const std::vector<std::string>&)
{
    data()->getSlotMachineData()->stepAmazingResult();
    SpinJournal::getInst()->decide();
}

// Stays set over many spins until exitFreeSpinMode() or init() clears it; it does not follow the
// number of free spins left.
void GameFlow::setInFreeSpinMode(const std::vector<std::string>&)
{
    isInFreeSpinMode = true;
}

void GameFlow::setInAutoSpinMode(const std::vector<std::string>&)
{
    isAuto = true;
}

// Counts the steps that amazingTimeOver() compares with its limit; stopAmazingMode() sets the
// count back to 0.
void GameFlow::amazingTimeStep(const std::vector<std::string>&)
{
    ++amazingCount;
}

// The screen and the reels each keep their own amazing-mode display, so both are told. The counter
// is cleared for the next time the mode starts.
void GameFlow::stopAmazingMode(const std::vector<std::string>&)
{
    amazingCount = 0;
    view->endAmazingMode();
    machine->endAmazingMode();
}

// The wild column has to grow before the win effect is shown, since growing changes the grid that
// the wins are read from.
void GameFlow::displaySlotEnd(const std::vector<std::string>&)
{
    SlotMachineData* slot = data()->getSlotMachineData();
    if (data()->getLevelData()->getCurLevel() == LevelData::kWildLevel) {
        const bool grew = slot->wildGrow();
        SpinJournal::getInst()->decide(); // the grown column is what pays
        // Only a spin whose column really grew has a reel to draw it on, so the index is not used
        // otherwise.
        if (grew) GameEffectMgr::getInst()->playWildGrow(machine->getWildGrowParent(slot->getWildIndex()), kWildGrowPoint);
    }
    machine->displayWinEffect();
}

// The settlement takes the spin off the run first and refreshTimes() follows, so that the
// displayed count can pick up the new number.
void GameFlow::freeSpinStep(const std::vector<std::string>&)
{
    FreeSpinGame* freeSpins = FreeSpinGame::getInst();
    SpinSettlement::game().takeFreeSpin(freeSpins->getRun());
    freeSpins->refreshTimes();
    // A boosted free spin pays its gems like any other spin, or plays unboosted.
    SpinBoost::chargeSpin(*view);
}

// The reels leave the mode here as well; clearing the flag alone would only change what
// isInFreeSpinMode answers.
void GameFlow::exitFreeSpinMode(const std::vector<std::string>&)
{
    machine->exitFreeSpinMode();
    isInFreeSpinMode = false;
}

// The vocabulary names this as the command that closes a flow. The reels go back to idle here, so
// a flow that stops without it leaves them in their last state.
void GameFlow::end(const std::vector<std::string>&)
{
    machine->setState(ESlotMachineIdle);
}

void GameFlow::setSlotStateSpinEnd(const std::vector<std::string>&)
{
    machine->setState(ESlotMachineShowingResult);
}

// Starts the falling reels on any level and, unlike justSpin(), leaves a wild column alone.
void GameFlow::fallSpin(const std::vector<std::string>&)
{
    machine->justFallSpin();
}

void GameFlow::addLampsCount(const std::vector<std::string>&)
{
    LightGame::getInst()->light();
}

// The journal is told only if genEraseData() reports a change, but the reels are started either
// way: the flow waits for their supplement trigger and would otherwise hang.
void GameFlow::supplementSpin(const std::vector<std::string>&)
{
    if (data()->getSlotMachineData()->genEraseData()) SpinJournal::getInst()->decide();
    machine->supplementSpin();
}

void GameFlow::clearLamps(const std::vector<std::string>&)
{
    LightGame::getInst()->clearLight();
}

void GameFlow::clearLampsNum(const std::vector<std::string>&)
{
    LightGame::getInst()->clearLightNum();
}

// The flow goes on only with the player's answer, and the yes and no triggers let the script
// branch on it.
void GameFlow::popAskKeepLamps(const std::vector<std::string>&)
{
    LightGame::getInst()->popAskMenu();
}

// Does nothing by itself. The state is read by the predicate inDontAskState, and the table entry
// keeps the name known to the vocabulary.
void GameFlow::checkInDontAskState(const std::vector<std::string>&) {}

// The flow pauses after this until the release trigger arrives, so the script may not count on the
// sword pieces being settled any earlier.
void GameFlow::judgeSword(const std::vector<std::string>&)
{
    machine->judgeSword();
}

void GameFlow::showBunosGame(const std::vector<std::string>&)
{
    FreeBonusGame::getInst()->show();
}

void GameFlow::setDefaultSpinBtn(const std::vector<std::string>&)
{
    if (spinBtn) spinBtn->setDefaultStyle();
}

// The same call that a fighter makes on its screen after every hit, here made from the script.
void GameFlow::showGameOver(const std::vector<std::string>&)
{
    view->showGameOver();
}

void GameFlow::restartFight(const std::vector<std::string>&)
{
    view->restartFight();
}

// Only asks the screen; the answer comes later as the fight-end trigger, while the predicate
// gameOver gives the present state at once.
void GameFlow::checkFightEnd(const std::vector<std::string>&)
{
    view->checkFightEnd();
}

// This is also what starts a level up that addExp left in the queue with nothing on screen. If the
// queue is already idle, the trigger is sent from inside this command, before it returns.
void GameFlow::waitEffectsIdle(const std::vector<std::string>&)
{
    // Answered at once when no celebration shows, else when the last one has left. The
    // flow manager delivers only to a listed flow of this delegate, so nothing reaches a
    // screen that has gone meanwhile.
    const char* flowName = GameMainView::levelFlowName();
    ZKFlowDelegate* delegate = this;
    // The flow name is taken when the wait begins and not when it ends, so the answer goes to the
    // flow that asked. Without a name nothing is sent.
    GameEffectMgr::getInst()->whenIdle([flowName, delegate] {
        if (flowName) ZKFlowMgr::getInst()->sendMsg(flowName, FlowTrigger::kEffectsIdle, delegate);
    });
}

// ---- predicates ----

bool GameFlow::isAmazingNow(const std::vector<std::string>&)
{
    return data()->getSlotMachineData()->isAmazingMode();
}

// Reports the decision stored by judgeAuto(), setInAutoSpinMode() or notEnoughCoin(); it does not
// look at the button itself.
bool GameFlow::isAutoSet(const std::vector<std::string>&)
{
    return isAuto;
}

// More than a question: on true it also ends auto-spin and opens a dialog, so a script should ask
// it once per spin, before spendCoin. Coins equal to the bet are enough: with a bet of 50, a
// balance of 50 answers false and 49 answers true.
bool GameFlow::notEnoughCoin(const std::vector<std::string>&)
{
    if (data()->getUserInfo()->getCoins() >= bet()) return false;
    // The player cannot pay this spin: auto-spin ends with the flow, and one dialog offers
    // the ways on (the hour bonus, a lower bet, the coin store).
    isAuto = false;
    if (spinBtn) spinBtn->endAutoSpin();
    OutOfCoinsPopView::openOn(*view);
    return true;
}

// Gems equal to the boost are enough. Unlike notEnoughCoin() this only answers and changes
// nothing.
bool GameFlow::notEnoughGemForBoost(const std::vector<std::string>&)
{
    return data()->getUserInfo()->getGems() < data()->getLevelData()->getBoost();
}

// The flag as of the last judgeFreeSpin(), not a fresh look at the grid.
bool GameFlow::hasFreeSpinSet(const std::vector<std::string>&)
{
    return hasFreeSpin;
}

bool GameFlow::isInFreeSpinModeSet(const std::vector<std::string>&)
{
    return isInFreeSpinMode;
}

bool GameFlow::isLightHasCombo(const std::vector<std::string>&)
{
    return LightGame::getInst()->isFreeOnce();
}

// The limit itself is still allowed: with "5" the answer turns true at the sixth step. A missing
// argument, or text that is not a number, gives a limit of 0, which is passed after the first
// step.
bool GameFlow::amazingTimeOver(const std::vector<std::string>& args)
{
    const long limit = args.empty() ? 0 : std::strtol(args[0].c_str(), nullptr, 10);
    return amazingCount > limit;
}

bool GameFlow::useUpFreeSpin(const std::vector<std::string>&)
{
    return freeSpinsLeft() < 1;
}

// Any entry in the results counts, so a scatter or a bonus alone also answers true.
bool GameFlow::isWin(const std::vector<std::string>&)
{
    return !data()->getSlotMachineData()->getResult().empty();
}

// From 4 lamps on. This and needMoreLamps() exclude each other, and with 0 to 2 lamps both answer
// false.
bool GameFlow::lampsEnoughForFreeSpin(const std::vector<std::string>&)
{
    return lampCount() > 3;
}

// Exactly 3 lamps, one short of what lampsEnoughForFreeSpin() asks for.
bool GameFlow::needMoreLamps(const std::vector<std::string>&)
{
    return lampCount() == 3;
}

bool GameFlow::inDontAskState(const std::vector<std::string>&)
{
    return LightGame::getInst()->isInDontAskState();
}

// Scans the whole grid again, so it finds a bonus that judgeFreeSpin() passed over because a
// scatter came first. Every true answer also plays a sound, so asking twice is heard twice.
bool GameFlow::hasBonusNow(const std::vector<std::string>&)
{
    hasBonus = resultsHold(kBonusSymbol);
    if (hasBonus) {
        const bool wildLevel = data()->getLevelData()->getCurLevel() == LevelData::kWildLevel;
        eng::AudioEngine::instance().playEffect(wildLevel ? "audio/ready_bonus.mp3" : "audio/bonus_get.mp3");
    }
    return hasBonus;
}

// Exactly 10 gems are enough. Nothing is spent by asking.
bool GameFlow::hasEnouphGemToTry(const std::vector<std::string>&)
{
    return data()->getUserInfo()->getGems() >= kGemsToTry;
}

bool GameFlow::level4check(const std::vector<std::string>&)
{
    return data()->getLevelData()->getCurLevel() == LevelData::kFightLevel;
}

// Leaves the decision to the screen, which knows the fight; the flow keeps no copy that could grow
// stale.
bool GameFlow::gameOver(const std::vector<std::string>&)
{
    return view->isFightEnd();
}
