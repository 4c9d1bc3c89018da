// The reels' winning-line cycle: one line drawn and its run highlighted every 1.5 s,
// "winEffectOver" after the last.
#include "screen/GameSlotMachine.h"

#include "core/FlowTriggers.h"
#include "screen/GameMainView.h"
#include "screen/GameSlotIcon.h"
#include "screen/GameSlotItem.h"
#include "screen/GameSlotMachineLevel.h"

#include "engine/scene/DrawNode.h"

#include <algorithm>

using reels::levelData;
using reels::slotData;

namespace {

constexpr float kLineRadius = 2.0f;
constexpr const char* kLoopDrawKey = "loopDraw";

} // namespace

void GameSlotMachine::startLineCycle()
{
    // With no winning lines the cycle never starts, so no "winEffectOver" comes from here.
    if (slotData()->getResult().empty()) return;
    lineCursor = 0;
    // Draws the first line at once; the timer's first call comes only after a full interval.
    loopDraw();
    schedule(kLoopDrawKey, [this](float) { loopDraw(); }, kLineInterval);
}

// Each pass takes one step more than there are lines, so the last line also stays for its full
// interval. With 2 lines, steps at 0 s and 1.5 s draw, and the step at 3 s sends "winEffectOver"
// and resets the cursor. The timer keeps running, so the lines and the trigger repeat until
// stopWinEffect().
void GameSlotMachine::loopDraw()
{
    const auto& results = slotData()->getResult();
    const int count = static_cast<int>(results.size());
    if (lineCursor < count) drawWinLines(results[static_cast<size_t>(lineCursor)].lineId, lineCursor);
    ++lineCursor;
    if (lineCursor > count) {
        sendTrigger(GameMainView::levelFlowName(), FlowTrigger::kWinEffectOver);
        lineCursor = 0;
    }
}

void GameSlotMachine::drawWinLines(int lineId, int index)
{
    const LevelData* level = levelData();
    const uint8_t* line = DataCenter::getInst()->getLineData()->getLineData(level->getLineType(), lineId);
    // The previous line and its highlights go first, so they vanish even when the new line has no
    // data.
    lineNode->clear();
    for (GameSlotItem* item : items) item->stopAllEffect();
    if (!line) return;
    const eng::Color4F& colour = kPalette[static_cast<size_t>(lineId) % kPalette.size()];
    const int cols = std::min(static_cast<int>(items.size()), kReelCount);
    for (int col = 0; col + 1 < cols; ++col) {
        // Entries are rows counted from 1, and 0 means no cell in that column; a segment needs
        // both its ends.
        if (line[col] == 0 || line[col + 1] == 0) continue;
        lineNode->drawSegment(getIconPos(line[col] - 1, col), getIconPos(line[col + 1] - 1, col + 1), kLineRadius, colour);
    }
    const auto& results = slotData()->getResult();
    if (index < 0 || static_cast<size_t>(index) >= results.size()) return;
    // Normal reels keep a spare icon above the window, so row r is icon r + 1 there.
    const bool spareIcon = items.empty() || items[0]->getIconCount() > level->getRowNumber();
    const int run = std::min<int>(results[static_cast<size_t>(index)].count, cols);
    for (int col = 0; col < run; ++col) {
        if (line[col] == 0) continue;
        // The line's 1-based row already equals the icon index where a spare icon sits on top.
        // Entry 2, which is row 1, is icon 2 there and icon 1 on reels without a spare.
        GameSlotIcon* icon = items[static_cast<size_t>(col)]->getIcon(spareIcon ? line[col] : line[col] - 1);
        if (icon) icon->displayEffect(true, colour);
    }
}

void GameSlotMachine::stopWinEffect()
{
    for (GameSlotItem* item : items) item->stopAllEffect();
    // Without this the timer would draw the next line over the cleared reels.
    unschedule(kLoopDrawKey);
    lineNode->clear();
    frameNode->clear();
}
