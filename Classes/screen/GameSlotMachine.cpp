// The reels: built from the level's geometry, their triggers to the running flow. Their
// other sections live beside this file: spinning (GameSlotMachineSpin.cpp), cascades and
// the falling levels' pieces (GameSlotMachineCascade.cpp), results (GameSlotMachineResult.cpp),
// the winning-line cycle (GameSlotMachineLines.cpp) and amazing mode
// (GameSlotMachineAmazing.cpp).
#include "screen/GameSlotMachine.h"

#include "bonus/LightGame.h"
#include "flow/ZKFlowMgr.h"
#include "screen/GameFlow.h"
#include "screen/GameMainView.h"
#include "screen/GameSlotItem.h"
#include "screen/GameSlotMachineLevel.h"

#include "engine/scene/DrawNode.h"
#include "engine/scene/ScrollView.h"

using reels::levelData;

namespace {

// Scales 0 to 255 channels to the 0 to 1 range with full opacity, so 214 becomes about 0.84.
constexpr eng::Color4F lineColour(int r, int g, int b)
{
    return eng::Color4F(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                        static_cast<float>(b) / 255.0f, 1.0f);
}

} // namespace

const std::array<eng::Color4F, 9> GameSlotMachine::kPalette = {
    lineColour(214, 170, 0), lineColour(206, 0, 107),  lineColour(0, 207, 140),
    lineColour(165, 0, 206), lineColour(173, 142, 66), lineColour(206, 85, 0),
    lineColour(181, 207, 0), lineColour(115, 207, 0),  lineColour(173, 154, 99),
};

GameSlotMachine::~GameSlotMachine()
{
    // Balances the retain() taken on each order in createSpinParams().
    for (SlotItemSpinParam* param : spinParams) param->release();
}

void GameSlotMachine::createView(GameMainView* owner)
{
    // Gives up the creation reference, so the caller must add the machine to a parent or retain it
    // before the pool drains. Call it once per machine: another call would autorelease it again
    // and append a second set of reels.
    autorelease();
    screen = owner;
    lineNode = eng::DrawNode::create();
    addChild(lineNode, 1);
    frameNode = eng::DrawNode::create();
    addChild(frameNode, 1);
    createByData();
    if (levelData()->getSlotType() == LevelData::kSlotFall) LightGame::getInst()->show(this, screen);
}

void GameSlotMachine::createByData()
{
    const LevelData* level = levelData();
    const int rows = level->getRowNumber();
    const int cols = level->getColNumber();
    const float rowStep = static_cast<float>(level->getRowStep());
    const float upperMargin = static_cast<float>(level->getReelBottom());
    originX = kOriginX;
    columnStep = static_cast<float>(level->getColStep());
    // Here upperMargin is the y of the bottom row, and row 0 lies rows - 1 steps above it. With 4
    // rows, a step of 100 and a margin of 50, topY is 350 and row 3 comes back to 350 - 300 = 50.
    topY = upperMargin + rowStep * static_cast<float>(rows - 1);
    rowDelta = -rowStep;

    const float height = static_cast<float>(level->getReelWindowHeight());
    eng::ScrollView* window = eng::ScrollView::create(eng::Size(kWindowWidth, height));
    addChild(window);
    for (int col = 0; col < cols; ++col) {
        auto* item = new GameSlotItem();
        item->createView(rows, height, this);
        // Uses the same x formula as getIconPos(), so lines and frames meet the icons; change both
        // together.
        item->setPosition(kOriginX + static_cast<float>(col) * columnStep, upperMargin);
        window->addChild(item);
        items.push_back(item);
    }
    // Needs the reels in place, since it makes one order for each entry of items.
    createSpinParams();
    amazingLayer = eng::Node::create();
    addChild(amazingLayer);
}

void GameSlotMachine::createSpinParams()
{
    for (size_t col = 0; col < items.size(); ++col) {
        SlotItemSpinParam* param = SlotItemSpinParam::create(0.0f, items[col], static_cast<int>(col));
        // create() returns an autoreleased order; without this retain the stored pointer would
        // dangle once the pool drains.
        param->retain();
        spinParams.push_back(param);
    }
}

eng::Vec2 GameSlotMachine::getIconPos(int row, int col) const
{
    return eng::Vec2(originX + static_cast<float>(col) * columnStep, topY + static_cast<float>(row) * rowDelta);
}

void GameSlotMachine::sendTrigger(const char* flowName, const char* trigger)
{
    ZKFlowDelegate* delegate = triggerDelegate;
    // A delegate set through setTriggerDelegate() wins over the screen's. With neither, or with a
    // null flow name, the trigger is dropped silently.
    if (!delegate) delegate = screen ? screen->getFlowDelegate() : nullptr;
    if (!delegate || !flowName) return;
    ZKFlowMgr::getInst()->sendMsg(flowName, trigger, delegate);
}
