// The reels' spins: started one after another and stopped on the decided grid, stopped all
// at once by a second tap, or dropped in on the falling levels; "spinEnd" once all rest.
#include "screen/GameSlotMachine.h"

#include "bonus/LightGame.h"
#include "bonus/TreasureGame.h"
#include "core/FlowTriggers.h"
#include "screen/GameMainView.h"
#include "screen/GameSlotItem.h"
#include "screen/GameSlotMachineLevel.h"
#include "slot/ZKTools.h"

#include "engine/actions/Actions.h"

using reels::levelData;
using reels::playLevelEffectNow;
using reels::slotData;

namespace {

// Starts the reels column by column from one tagged action sequence, whose steps each hand a
// column's SlotItemSpinParam to onItemSpin or onItemFallSpin. items and spinParams run in
// parallel, indexed by column, and the symbols come from slotData when a step fires. stopSpin cuts
// the sequence short, and onItemSpinOver lets one "spinEnd" through to the level's flow once no
// reel is still moving.
constexpr float kFallSpinTime = 0.8f;
constexpr float kFallStartDelay = 0.12f;
constexpr float kFallStartDelayLevel5 = 0.15f;
// The timer that sends the trigger is named after it.
constexpr const char* kSpinEndKey = FlowTrigger::kSpinEnd;

} // namespace

void GameSlotMachine::justSpin()
{
    const LevelData* level = levelData();
    const float startDelay = level->getStartDelay();
    // Reels start startDelay apart but must stop getStopInterval apart, so each column's duration
    // makes up the difference. With a start delay of 0.1 and an interval of 0.3 the stagger is
    // 0.2: column 2 starts at 0.2, runs 0.4 longer than column 0 and so stops 0.6 after it.
    const float stagger = level->getStopInterval() - startDelay;
    std::vector<eng::FiniteTimeAction*> steps;
    for (size_t col = 0; col < items.size(); ++col) {
        items[col]->setReadySpinState();
        spinParams[col]->duration = level->getFirstSpinTime() + static_cast<float>(col) * stagger;
        if (col > 0) steps.push_back(eng::DelayTime::create(startDelay));
        steps.push_back(eng::CallFuncO::create(
            [this](eng::Ref* param) { onItemSpin(static_cast<SlotItemSpinParam*>(param)); }, spinParams[col]));
    }
    if (!steps.empty()) {
        eng::Action* sequence = eng::Sequence::create(steps);
        // stopSpin finds the pending starts by this tag.
        sequence->setTag(kSpinSequenceTag);
        runAction(sequence);
    }
    if (level->getCurLevel() == LevelData::kAmazingLevel && ZKTools::randomInt(1, 3) == 1) playLevelEffectNow("velmar_spin_2.mp3");
    stopWinEffect();
}

void GameSlotMachine::onItemSpin(SlotItemSpinParam* param)
{
    param->item->spin(slotData()->getSlotColData(static_cast<uint8_t>(param->column)), levelData()->getRowNumber(),
                      param->duration);
}

void GameSlotMachine::stopSpin()
{
    state = ESlotMachineStoppedEarly;
    // Without this, a reel whose turn had not come would still be started by onItemSpin after the
    // stop.
    stopActionByTag(kSpinSequenceTag);
    const int rows = levelData()->getRowNumber();
    for (size_t col = 0; col < items.size(); ++col) {
        GameSlotItem* item = items[col];
        // A reel already at rest shows its symbols; turning it again would report a
        // second rest (and a second "spinEnd" once every reel had stopped).
        if (item->getState() == GameSlotItem::EItemIdle) continue;
        item->stopSpin();
        item->setSpinData(slotData()->getSlotColData(static_cast<uint8_t>(col)), rows);
    }
}

void GameSlotMachine::justFallSpin()
{
    TreasureGame::getInst()->onStartSpin();
    LightGame::getInst()->setFreeOnce(false);
    // All columns fall for the same time, so they land in the order they start: at a delay of
    // 0.12, column 4 starts at 0.48 and ends at 1.28; at 0.15 it ends at 1.40.
    const float delay = levelData()->getCurLevel() == LevelData::kWildLevel ? kFallStartDelayLevel5 : kFallStartDelay;
    std::vector<eng::FiniteTimeAction*> steps;
    for (size_t col = 0; col < items.size(); ++col) {
        items[col]->setReadySpinState();
        spinParams[col]->duration = kFallSpinTime;
        if (col > 0) steps.push_back(eng::DelayTime::create(delay));
        steps.push_back(eng::CallFuncO::create(
            [this](eng::Ref* param) { onItemFallSpin(static_cast<SlotItemSpinParam*>(param)); }, spinParams[col]));
    }
    if (!steps.empty()) {
        eng::Action* sequence = eng::Sequence::create(steps);
        sequence->setTag(kSpinSequenceTag);
        runAction(sequence);
    }
    eng::AudioEngine::instance().playEffect("audio/spin2.mp3");
    stopWinEffect();
    if (screen) screen->clearDoubleGame();
}

void GameSlotMachine::onItemFallSpin(SlotItemSpinParam* param)
{
    param->item->fallSpin(slotData()->getSlotColData(static_cast<uint8_t>(param->column)), levelData()->getRowNumber(),
                          param->duration);
    // Each start rewrites the symbols of every reel, not just the one that begins to fall.
    applyGridToItems();
}

void GameSlotMachine::applyGridToItems()
{
    const int rows = levelData()->getRowNumber();
    for (size_t col = 0; col < items.size(); ++col) {
        items[col]->setSpinData(slotData()->getSlotColData(static_cast<uint8_t>(col)), rows);
    }
}

// Expects to be called as each reel comes to rest; calls made while another reel is not idle end
// in the loop, so the last one sends the trigger.
void GameSlotMachine::onItemSpinOver()
{
    for (const GameSlotItem* item : items) {
        if (item->getState() != GameSlotItem::EItemIdle) return;
    }
    // The timer sends the trigger from the scheduler instead of from inside the reel's own report.
    scheduleOnce(kSpinEndKey, [this](float) { onSpinEnd(); }, 0.0f);
}

void GameSlotMachine::onSpinEnd()
{
    sendTrigger(GameMainView::levelFlowName(), FlowTrigger::kSpinEnd);
}
