// Fixture of the reels tests: the component stage (StageTest) running a bare scene that
// holds a GameSlotMachine of the chosen level at the game screen's place, and a tiny flow
// under the level's flow file name whose traveller records every trigger the reels send,
// with the frame it arrived in.
#pragma once

#include "StageTest.h"

#include "base/ExcelReader.h"
#include "base/ZKSceneTools.h"
#include "flow/ZKFlow.h"
#include "flow/ZKFlowDelegate.h"
#include "flow/ZKFlowLoader.h"
#include "flow/ZKFlowMgr.h"
#include "screen/GameFlow.h"
#include "screen/GameSlotIcon.h"
#include "screen/GameSlotItem.h"
#include "screen/GameSlotMachine.h"
#include "slot/GameRandom.h"

#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace reelstest {

constexpr int kFramesPerSecond = 60;
inline int framesFor(double seconds)
{
    return static_cast<int>(seconds * kFramesPerSecond + 0.5);
}

/// One trigger that reached the listening flow.
struct Heard {
    std::string trigger;
    long frame;
};

/// Flow delegate of the listening flow: every "got <trigger>" script is one trigger heard.
class TriggerRecorder final : public ZKFlowDelegate {
public:
    explicit TriggerRecorder(const long* clock) : clock_(clock) {}

    void runScript(const char* scriptName, std::vector<std::string>& args) override
    {
        if (std::string(scriptName) == "got" && !args.empty()) heard.push_back({args[0], *clock_});
    }
    bool judgeScript(const char*, std::vector<std::string>&) override { return true; }

    /// Frames at which `trigger` arrived.
    std::vector<long> framesOf(const std::string& trigger) const
    {
        std::vector<long> frames;
        for (const Heard& h : heard) {
            if (h.trigger == trigger) frames.push_back(h.frame);
        }
        return frames;
    }

    std::vector<Heard> heard;

private:
    const long* clock_;
};

/// A flow that forks one traveller per trigger of the reels (a node arms only its first
/// dashed edge); each waits for its trigger, records it and waits again.
inline const std::string kListeningFlow = [] {
    std::string nodes = "start,embed.start\n", edges;
    for (const char* trigger : {"spinEnd", "winEffectOver", "supplementSpinEnd", "releaseWait"}) {
        const std::string t = trigger;
        nodes += "wait" + t + ",listening\n" + "got" + t + ",got|" + t + "\n";
        edges += "_,_,start,wait" + t + "\n";
        edges += "w" + t + ",dashed,wait" + t + ",got" + t + "," + t + "\n";
        edges += "_,_,got" + t + ",wait" + t + "\n";
    }
    return nodes + edges;
}();

class ReelsTest : public StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        GameRandom::seed(20240611);
        scene_ = runScene();
    }

    void TearDown() override
    {
        for (ZKFlow* flow : listened_) ZKFlowMgr::getInst()->removeFlow(flow);
        ZKFlowMgr::getInst()->update(0.0f);
        StageTest::TearDown();
    }

    /// Loads `level`, builds its reels at the screen's place and starts listening to the
    /// level's flow and to "FallSlotFlow.flow".
    void buildLevel(int level)
    {
        DataCenter::getInst()->getLevelData()->setLevel(level);
        machine_ = new GameSlotMachine();
        machine_->createView();
        machine_->setPosition(level == 4 ? 645.f : 167.f, 82.f);
        machine_->setTriggerDelegate(&recorder_);
        scene_->addChild(machine_);
        listen(GameFlow::kSlotFlow);
        listen(GameFlow::kFallSlotFlow);
        frames(1);
    }

    void listen(const char* flowName)
    {
        owned_.push_back(std::make_unique<ZKFlow>());
        ZKFlow* flow = owned_.back().get();
        flow->init(flowName, &recorder_);
        ExcelReader table(kFlowCellSeparator, kFlowRowSeparators);
        table.openText(kListeningFlow);
        loadFlowTable(*flow, table);
        ZKFlowMgr::getInst()->addFlow(flow);
        listened_.push_back(flow);
        ZKFlowMgr::getInst()->runFlow(flowName, &recorder_);
    }

    /// Runs `n` frames of 1/60 s, counting them on the recorder's clock.
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            ++clock_; // triggers heard during a tick carry that tick's number
            app_->tick(eng::App::kHeadlessFrame);
        }
    }

    /// Runs frames until `done` holds (at most `limit` frames); true when it did.
    template <class Pred>
    bool framesUntil(Pred done, int limit = 600)
    {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }

    static SlotMachineData* slotData() { return DataCenter::getInst()->getSlotMachineData(); }
    static const LevelData* levelData() { return DataCenter::getInst()->getLevelData(); }

    /// Fills the grid with symbols from `cells` (column by column) and analyses it.
    static void setGrid(const std::vector<uint8_t>& cells)
    {
        uint8_t* grid = slotData()->getSlotsArray();
        for (size_t i = 0; i < cells.size(); ++i) grid[i] = cells[i];
        slotData()->analyzeResult();
    }

    bool allReelsIdle() const
    {
        for (const GameSlotItem* item : machine_->getItems()) {
            if (item->getState() != GameSlotItem::EItemIdle) return false;
        }
        return true;
    }

    /// The icon showing row `row` of reel `col` at rest.
    GameSlotIcon* restingIcon(int col, int row) const
    {
        GameSlotItem* item = machine_->getItems()[static_cast<size_t>(col)];
        const bool spare = item->getIconCount() > levelData()->getRowNumber();
        return item->getIcon(spare ? row + 1 : row);
    }

    /// Every reel rests with its icons on their rows, showing the grid.
    void expectGridShown() const
    {
        const int rows = levelData()->getRowNumber();
        const float rowStep = static_cast<float>(levelData()->getRowStep());
        const uint8_t* grid = slotData()->getSlotsArray();
        for (int col = 0; col < static_cast<int>(machine_->getItems().size()); ++col) {
            for (int row = 0; row < rows; ++row) {
                GameSlotIcon* icon = restingIcon(col, row);
                ASSERT_NE(icon, nullptr);
                EXPECT_EQ(icon->getIndex(), grid[col * rows + row]) << "reel " << col << " row " << row;
                EXPECT_NEAR(icon->getPositionY(), static_cast<float>(rows - 1 - row) * rowStep, 0.01f)
                    << "reel " << col << " row " << row;
            }
        }
    }

    eng::Scene* scene_ = nullptr;
    GameSlotMachine* machine_ = nullptr; // child of the scene
    long clock_ = 0;
    TriggerRecorder recorder_{&clock_};
    std::vector<std::unique_ptr<ZKFlow>> owned_;
    std::vector<ZKFlow*> listened_;
};

} // namespace reelstest
