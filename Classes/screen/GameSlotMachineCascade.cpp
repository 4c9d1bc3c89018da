// The reels' cascades: removed symbols fly towards the lamps, the kept ones drop and new ones
// fall in from above, "supplementSpinEnd" after 1.2 s; and after a falling spin, the sword
// piece (level 2) or the map fragment (level 3) it may bring.
#include "screen/GameSlotMachine.h"

#include "bonus/LightGame.h"
#include "bonus/SwordGame.h"
#include "bonus/TreasureGame.h"
#include "core/FlowTriggers.h"
#include "screen/GameFlow.h"
#include "screen/GameMainView.h"
#include "screen/GameSlotIcon.h"
#include "screen/GameSlotItem.h"
#include "screen/GameSlotMachineLevel.h"

#include "engine/actions/Actions.h"

using reels::levelData;
using reels::slotData;

namespace {

// A removed cascade symbol flies towards the lamps.
constexpr float kCascadeFlyTime = 0.6f;
constexpr float kCascadeShrinkTime = 0.96f;
constexpr float kCascadeDropDelay = 0.6f;
constexpr float kCascadeDropTime = 0.6f;
constexpr float kCascadeEaseRate = 0.2f;
// The timer that sends the trigger is named after it.
constexpr const char* kSupplementEndKey = FlowTrigger::kSupplementSpinEnd;

} // namespace

void GameSlotMachine::supplementSpin()
{
    stopWinEffect();
    const LevelData* level = levelData();
    const int rows = level->getRowNumber();
    const float rowStep = static_cast<float>(level->getRowStep());
    const uint8_t* change = slotData()->getChangeData();
    // Removed symbols fly towards the next lamp to light.
    const int lamps = LightGame::getInst()->getLightNum();
    const eng::Vec2 lampsTarget(static_cast<float>(lamps * 160 + 245), 100.0f);
    for (size_t col = 0; col < items.size(); ++col) {
        GameSlotItem* item = items[col];
        // New symbols start above row 0 by the count of removals down to theirs, so that
        // falling the column's removed count of rows lands each on its row.
        const float rowZeroY = rowStep * static_cast<float>(rows - 1);
        for (int row = 0; row < rows; ++row) {
            GameSlotIcon* icon = item->getIcon(row);
            const int cell = static_cast<int>(col) * rows + row;
            if (!icon || cell >= kCascadeCells) continue;
            const uint8_t* record = change + cell * 3;
            if (record[0] != 0) {
                if (screen) flyRemovedIcon(icon, screen->getPopLayer(), lampsTarget);
                icon->stopAllActions();
                icon->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
                icon->setPositionY(rowZeroY + static_cast<float>(record[0]) * rowStep);
                icon->setIndex(record[2]);
            }
            if (record[1] != 0) {
                icon->runAction(eng::Sequence::create({
                    eng::DelayTime::create(kCascadeDropDelay),
                    eng::EaseIn::create(
                        eng::MoveBy::create(kCascadeDropTime, eng::Vec2(0.0f, static_cast<float>(record[1]) * rowDelta)),
                        kCascadeEaseRate),
                }));
            }
        }
        item->resortByY();
    }
    scheduleOnce(kSupplementEndKey, [this](float) { onSupplementEnd(); }, kSupplementTime);
}

void GameSlotMachine::flyRemovedIcon(GameSlotIcon* icon, eng::Node* layer, const eng::Vec2& target)
{
    if (!layer || !icon->getParent()) return;
    GameSlotIcon* twin = icon->copy();
    twin->setPosition(layer->convertToNodeSpace(icon->getParent()->convertToWorldSpace(icon->getPosition())));
    layer->addChild(twin);
    twin->runAction(eng::Sequence::create({
        eng::Spawn::create({
            eng::EaseIn::create(eng::MoveTo::create(kCascadeFlyTime, target), kCascadeEaseRate),
            eng::ScaleTo::create(kCascadeShrinkTime, 0.2f),
        }),
        eng::RemoveSelf::create(),
    }));
}

void GameSlotMachine::onSupplementEnd()
{
    sendTrigger(GameFlow::kFallSlotFlow, FlowTrigger::kSupplementSpinEnd);
}

void GameSlotMachine::judgeSword()
{
    const int level = levelData()->getCurLevel();
    if (level == LevelData::kSwordLevel) {
        SwordGame* sword = SwordGame::getInst();
        // The piece's flight (or the wheel it completes) sends "releaseWait" when it is over.
        if (sword->drawsPiece() && sword->gainSwordPiece()) return;
        sendTrigger(GameFlow::kFallSlotFlow, FlowTrigger::kReleaseWait);
        return;
    }
    if (level == LevelData::kTreasureLevel) {
        // The fragment's flight (or the dig it completes) sends "releaseWait" when it is over.
        if (TreasureGame::drawsFragment() && TreasureGame::getInst()->collected()) return;
        sendTrigger(GameFlow::kFallSlotFlow, FlowTrigger::kReleaseWait);
    }
}
