// The reels' amazing mode: the special symbols pinned over the reels, their vertical runs
// framed, and the anchor of level 5's wild-grow effect.
#include "screen/GameSlotMachine.h"

#include "screen/GameEffectMgr.h"
#include "screen/GameSlotIcon.h"
#include "screen/GameSlotItem.h"
#include "screen/GameSlotMachineLevel.h"
#include "widgets/ZKAudioTools.h"

#include "engine/scene/DrawNode.h"

using reels::slotData;

namespace {

// The amazing-mode grid is the four-row grid of five columns.
constexpr int kAmazingRows = 4;
constexpr int kAmazingCols = 5;
// Half a cell's extent in points. A run of 3 gets a frame 120 wide and 2 × 60 × 3 = 360 high.
constexpr float kAmazingFrameHalf = 60.0f;
constexpr float kAmazingFrameBorder = 2.0f;
constexpr eng::Color4F kAmazingFrameColour(0.9f, 0.9f, 0.1f, 1.0f);

} // namespace

eng::Node* GameSlotMachine::getWildGrowParent(int col) const
{
    // A column without a reel gives null, as does a reel with fewer than four icons, so callers
    // must check the result.
    if (col < 0 || static_cast<size_t>(col) >= items.size()) return nullptr;
    GameSlotIcon* icon = items[static_cast<size_t>(col)]->getIcon(3);
    return icon ? icon->getMidNode() : nullptr;
}

void GameSlotMachine::displayAmazingMode()
{
    drawAmazingPic();
    GameEffectMgr::getInst()->playEffectAmazingCol();
    mergeCol();
}

void GameSlotMachine::drawAmazingPic()
{
    const uint8_t* grid = slotData()->getSlotsArray();
    for (int col = 0; col < kAmazingCols; ++col) {
        // The grid is stored column by column: row 2 of column 3 is grid[3 * 4 + 2], cell 14.
        for (int row = 0; row < kAmazingRows; ++row) pastPicToAmazingLayer(row, col, grid[col * kAmazingRows + row]);
    }
}

void GameSlotMachine::pastPicToAmazingLayer(int row, int col, uint8_t symbol)
{
    // The tag equals the cell's grid index, 0 to 19, and so is unique per cell. A cell that
    // already has a picture keeps it, which lets repeated calls add only newly arrived symbols;
    // pictures stay until endAmazingMode() clears the layer.
    const int tag = row + col * kAmazingRows;
    if (amazingLayer->getChildByTag(tag)) return;
    if (symbol != kSymbolKey && symbol != kSymbolWild) return;
    eng::Sprite* picture = eng::Sprite::create(GameSlotIcon::getSlotIconUrlByIndex(symbol));
    if (!picture) return;
    picture->setPosition(getIconPos(row, col));
    amazingLayer->addChild(picture, 0, tag);
}

void GameSlotMachine::mergeCol()
{
    // Frames are rebuilt from the whole grid each time, so a run that has grown doesn't keep its
    // old, shorter frame.
    frameNode->clear();
    const uint8_t* grid = slotData()->getSlotsArray();
    std::vector<SAmazingParam> runs;
    for (int col = 0; col < kAmazingCols; ++col) {
        runs.clear();
        analyzeCol(col, grid + col * kAmazingRows, kAmazingRows, runs, kSymbolKey, kSymbolWild);
        for (const SAmazingParam& run : runs) {
            const eng::Vec2 first = getIconPos(run.row, col);
            const eng::Vec2 last = getIconPos(run.row + run.len - 1, col);
            // Midway between the run's first and last cells; for a run of one both are the same
            // cell, and the centre is that cell's.
            const eng::Vec2 centre(first.x, (first.y + last.y) / 2.0f);
            const float halfHeight = kAmazingFrameHalf * static_cast<float>(run.len);
            const eng::Vec2 corners[4] = {
                centre + eng::Vec2(kAmazingFrameHalf, halfHeight),
                centre + eng::Vec2(kAmazingFrameHalf, -halfHeight),
                centre + eng::Vec2(-kAmazingFrameHalf, -halfHeight),
                centre + eng::Vec2(-kAmazingFrameHalf, halfHeight),
            };
            // The fill is fully transparent, so only the border covers the symbols.
            frameNode->drawPolygon(corners, 4, eng::Color4F(0, 0, 0, 0), kAmazingFrameBorder, kAmazingFrameColour);
        }
    }
}

// Appends to `runs` without clearing it, so the caller empties it between columns. `a` and `b`
// count as the same symbol: cells a, b, x, a give one run at row 0 of length 2 and another at row
// 3 of length 1.
void GameSlotMachine::analyzeCol(int col, const uint8_t* cells, int n, std::vector<SAmazingParam>& runs, uint8_t a,
                                 uint8_t b)
{
    bool inRun = false;
    for (int row = 0; row < n; ++row) {
        const bool special = cells[row] == a || cells[row] == b;
        if (special && inRun) {
            ++runs.back().len;
        } else if (special) {
            runs.push_back(SAmazingParam{row, col, 1});
        }
        // Any other symbol ends the run, so the next special cell opens a new entry.
        inRun = special;
    }
}

void GameSlotMachine::endAmazingMode()
{
    // Also frees the cell tags, without which the next amazing mode would skip those cells as
    // already pinned.
    amazingLayer->removeAllChildren();
    lineNode->clear();
    frameNode->clear();
    // The sound is queued only when the spin has no winning lines.
    if (slotData()->getResult().empty()) {
        char path[kLevelNameSize];
        localLevelName(path, "speed_down.mp3");
        ZKAudioTools::getInst()->addPlayEffect(path);
    }
}
