// The reels: building them from the level's geometry, starting and stopping them in order,
// cascades, the payout of a spin and of a free-spin run, the winning-line cycle and the
// pinned pictures and frames of amazing mode.
#include "screen/GameSlotMachine.h"

#include "bonus/FreeSpinGame.h"
#include "bonus/LightGame.h"
#include "bonus/SwordGame.h"
#include "bonus/TreasureGame.h"
#include "core/FlowTriggers.h"
#include "data/DataCenter.h"
#include "data/ECoinSource.h"
#include "data/SpinJournal.h"
#include "flow/ZKFlowMgr.h"
#include "screen/GameEffectMgr.h"
#include "screen/GameFlow.h"
#include "screen/GameMainView.h"
#include "screen/GameSlotIcon.h"
#include "screen/GameSlotItem.h"
#include "screen/LocalLevelName.h"
#include "slot/GameRandom.h"
#include "slot/SlotPayout.h"
#include "slot/ZKTools.h"
#include "widgets/ZKAudioTools.h"
#include "widgets/ZKNumberFormat.h"

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/ScrollView.h"
#include "engine/store/SettingsStore.h"

#include <cstdio>
#include <cstdlib>

namespace {

// The amazing-mode grid is the four-row grid of five columns.
constexpr int kAmazingRows = 4;
constexpr int kAmazingCols = 5;
// Free-spin totals pay over the 50-line count whatever the level plays.

constexpr float kFallSpinTime = 0.8f;
constexpr float kFallStartDelay = 0.12f;
constexpr float kFallStartDelayLevel5 = 0.15f;

// A removed cascade symbol flies towards the lamps.
constexpr float kCascadeFlyTime = 0.6f;
constexpr float kCascadeShrinkTime = 0.96f;
constexpr float kCascadeDropDelay = 0.6f;
constexpr float kCascadeDropTime = 0.6f;
constexpr float kCascadeEaseRate = 0.2f;

constexpr float kLineRadius = 2.0f;
constexpr float kAmazingFrameHalf = 60.0f;
constexpr float kAmazingFrameBorder = 2.0f;
constexpr eng::Color4F kAmazingFrameColour(0.9f, 0.9f, 0.1f, 1.0f);

constexpr const char* kLoopDrawKey = "loopDraw";
// The timers that send the two triggers are named after them.
constexpr const char* kSpinEndKey = FlowTrigger::kSpinEnd;
constexpr const char* kSupplementEndKey = FlowTrigger::kSupplementSpinEnd;

constexpr eng::Color4F lineColour(int r, int g, int b)
{
    return eng::Color4F(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                        static_cast<float>(b) / 255.0f, 1.0f);
}

LevelData* levelData()
{
    return DataCenter::getInst()->getLevelData();
}

SlotMachineData* slotData()
{
    return DataCenter::getInst()->getSlotMachineData();
}

void playLevelEffectNow(const char* name)
{
    char path[kLevelNameSize];
    localLevelName(path, name);
    eng::AudioEngine::instance().playEffect(path);
}

} // namespace

const std::array<eng::Color4F, 9> GameSlotMachine::kPalette = {
    lineColour(214, 170, 0), lineColour(206, 0, 107),  lineColour(0, 207, 140),
    lineColour(165, 0, 206), lineColour(173, 142, 66), lineColour(206, 85, 0),
    lineColour(181, 207, 0), lineColour(115, 207, 0),  lineColour(173, 154, 99),
};

GameSlotMachine::~GameSlotMachine()
{
    for (SlotItemSpinParam* param : spinParams) param->release();
}

void GameSlotMachine::createView(GameMainView* owner)
{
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
    topY = upperMargin + rowStep * static_cast<float>(rows - 1);
    rowDelta = -rowStep;

    const float height = static_cast<float>(level->getReelWindowHeight());
    eng::ScrollView* window = eng::ScrollView::create(eng::Size(kWindowWidth, height));
    addChild(window);
    for (int col = 0; col < cols; ++col) {
        auto* item = new GameSlotItem();
        item->createView(rows, height, this);
        item->setPosition(kOriginX + static_cast<float>(col) * columnStep, upperMargin);
        window->addChild(item);
        items.push_back(item);
    }
    createSpinParams();
    amazingLayer = eng::Node::create();
    addChild(amazingLayer);
}

void GameSlotMachine::createSpinParams()
{
    for (size_t col = 0; col < items.size(); ++col) {
        SlotItemSpinParam* param = SlotItemSpinParam::create(0.0f, items[col], static_cast<int>(col));
        param->retain();
        spinParams.push_back(param);
    }
}

eng::Vec2 GameSlotMachine::getIconPos(int row, int col) const
{
    return eng::Vec2(originX + static_cast<float>(col) * columnStep, topY + static_cast<float>(row) * rowDelta);
}

// ---- spinning ----

void GameSlotMachine::justSpin()
{
    const LevelData* level = levelData();
    const float startDelay = level->getStartDelay();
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
    applyGridToItems();
}

void GameSlotMachine::applyGridToItems()
{
    const int rows = levelData()->getRowNumber();
    for (size_t col = 0; col < items.size(); ++col) {
        items[col]->setSpinData(slotData()->getSlotColData(static_cast<uint8_t>(col)), rows);
    }
}

void GameSlotMachine::onItemSpinOver()
{
    for (const GameSlotItem* item : items) {
        if (item->getState() != GameSlotItem::EItemIdle) return;
    }
    scheduleOnce(kSpinEndKey, [this](float) { onSpinEnd(); }, 0.0f);
}

void GameSlotMachine::onSpinEnd()
{
    sendTrigger(GameMainView::levelFlowName(), FlowTrigger::kSpinEnd);
}

// ---- cascades ----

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

// ---- results ----

void GameSlotMachine::displayWinEffect()
{
    const LevelData* level = levelData();
    const float bet = level->getBet();
    const SSpinPayout payout =
        SlotPayout::compute(DataCenter::getInst()->getSlotLevel(), slotData()->getResult(), bet, level->getLineNumber(), level->getBoost());
    GameEffectMgr* effects = GameEffectMgr::getInst();
    if (payout.fiveOfAKind) effects->playEffect5Kind();
    if (payout.bigWin) effects->playEffectBigWin(truncateToInt32(payout.win));
    if (!slotData()->getResult().empty()) LightGame::getInst()->clearCombo();
    startLineCycle();
    creditWin(payout.win);
    effects->checkAndExecute();
}

void GameSlotMachine::creditWin(float win)
{
    const int level = levelData()->getCurLevel();
    SpinJournal* journal = SpinJournal::getInst();
    if (level == LevelData::kFightLevel) {
        if (screen) {
            {
                eng::SettingsStore::Transaction together;
                screen->fight(win);
                journal->markPaid();
            }
            screen->refreshLastWin(truncateToInt32(win));
            screen->addCoinEffect(win);
        }
        return;
    }
    FreeSpinGame* freeSpins = FreeSpinGame::getInst();
    if (freeSpins->isShown()) {
        eng::SettingsStore::Transaction together;
        freeSpins->addTotalWin(win);
        journal->markPaid();
        return;
    }
    {
        eng::SettingsStore::Transaction together;
        DataCenter::getInst()->getUserInfo()->addCoins(win, ECoinSource::GameWin);
        journal->markPaid();
    }
    if (!screen) return;
    if (win > 0.0f) {
        screen->refreshCoin();
        screen->refreshLastWin(truncateToInt32(win));
        screen->addCoinEffect(win);
        if (level == LevelData::kWildLevel) {
            char name[16];
            std::snprintf(name, sizeof name, "win%ld.mp3", 1 + GameRandom::draw() % 3);
            playLevelEffectNow(name);
        }
    } else {
        screen->refreshLastWin(0);
        // A falling spin's chain ends in a step without a win; the bottom bar's
        // chain total decides.
        if (levelData()->getSlotType() != LevelData::kSlotFall) screen->setCanDouble(false);
    }
}

void GameSlotMachine::exitFreeSpinMode()
{
    const LevelData* level = levelData();
    // The last spin of a run is not shown by the flow: its lines are added here, priced
    // over the level's own line count like every other spin.
    const SSpinPayout last = SlotPayout::settle(SlotPayout::sumMultipliers(DataCenter::getInst()->getSlotLevel(), slotData()->getResult()), false,
                                                level->getBet(), level->getLineNumber(), level->getBoost());
    FreeSpinGame* freeSpins = FreeSpinGame::getInst();
    float total = 0.0f;
    {
        eng::SettingsStore::Transaction together;
        freeSpins->addTotalWin(last.win);
        SpinJournal::getInst()->markPaid();
        total = freeSpins->settleRun();
    }
    if (screen && total > 0.0f) {
        screen->refreshCoin();
        screen->refreshLastWin(truncateToInt32(total));
        screen->addCoinEffect(total);
    } else if (screen) {
        screen->setCanDouble(false);
    }
    if (total > 0.0f) GameEffectMgr::getInst()->playEffectFreeSpinWin(truncateToInt32(total));
    startLineCycle();
    freeSpins->hide();
    playLevelMusic("bgm.mp3");
    GameEffectMgr::getInst()->checkAndExecute();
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

// ---- winning lines ----

void GameSlotMachine::startLineCycle()
{
    if (slotData()->getResult().empty()) return;
    lineCursor = 0;
    loopDraw();
    schedule(kLoopDrawKey, [this](float) { loopDraw(); }, kLineInterval);
}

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
    lineNode->clear();
    for (GameSlotItem* item : items) item->stopAllEffect();
    if (!line) return;
    const eng::Color4F& colour = kPalette[static_cast<size_t>(lineId) % kPalette.size()];
    const int cols = std::min(static_cast<int>(items.size()), kReelCount);
    for (int col = 0; col + 1 < cols; ++col) {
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
        GameSlotIcon* icon = items[static_cast<size_t>(col)]->getIcon(spareIcon ? line[col] : line[col] - 1);
        if (icon) icon->displayEffect(true, colour);
    }
}

void GameSlotMachine::stopWinEffect()
{
    for (GameSlotItem* item : items) item->stopAllEffect();
    unschedule(kLoopDrawKey);
    lineNode->clear();
    frameNode->clear();
}

// ---- amazing mode ----

eng::Node* GameSlotMachine::getWildGrowParent(int col) const
{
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
        for (int row = 0; row < kAmazingRows; ++row) pastPicToAmazingLayer(row, col, grid[col * kAmazingRows + row]);
    }
}

void GameSlotMachine::pastPicToAmazingLayer(int row, int col, uint8_t symbol)
{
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
    frameNode->clear();
    const uint8_t* grid = slotData()->getSlotsArray();
    std::vector<SAmazingParam> runs;
    for (int col = 0; col < kAmazingCols; ++col) {
        runs.clear();
        analyzeCol(col, grid + col * kAmazingRows, kAmazingRows, runs, kSymbolKey, kSymbolWild);
        for (const SAmazingParam& run : runs) {
            const eng::Vec2 first = getIconPos(run.row, col);
            const eng::Vec2 last = getIconPos(run.row + run.len - 1, col);
            const eng::Vec2 centre(first.x, (first.y + last.y) / 2.0f);
            const float halfHeight = kAmazingFrameHalf * static_cast<float>(run.len);
            const eng::Vec2 corners[4] = {
                centre + eng::Vec2(kAmazingFrameHalf, halfHeight),
                centre + eng::Vec2(kAmazingFrameHalf, -halfHeight),
                centre + eng::Vec2(-kAmazingFrameHalf, -halfHeight),
                centre + eng::Vec2(-kAmazingFrameHalf, halfHeight),
            };
            frameNode->drawPolygon(corners, 4, eng::Color4F(0, 0, 0, 0), kAmazingFrameBorder, kAmazingFrameColour);
        }
    }
}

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
        inRun = special;
    }
}

void GameSlotMachine::endAmazingMode()
{
    amazingLayer->removeAllChildren();
    lineNode->clear();
    frameNode->clear();
    if (slotData()->getResult().empty()) {
        char path[kLevelNameSize];
        localLevelName(path, "speed_down.mp3");
        ZKAudioTools::getInst()->addPlayEffect(path);
    }
}

// ---- the flow and the screen ----

void GameSlotMachine::sendTrigger(const char* flowName, const char* trigger)
{
    ZKFlowDelegate* delegate = triggerDelegate;
    if (!delegate) delegate = screen ? screen->getFlowDelegate() : nullptr;
    if (!delegate || !flowName) return;
    ZKFlowMgr::getInst()->sendMsg(flowName, trigger, delegate);
}
