// Shared pieces of the flow tests: a delegate whose answers and side effects each test
// scripts, and a fixture (over a fresh process, GameTest) that loads flow text through the game's loader, lists the flow,
// records the "flow exectue" log lines and leaves the flow manager clean afterwards.
#pragma once

#include "GameTest.h"

#include "base/ExcelReader.h"
#include "flow/ZKFlow.h"
#include "flow/ZKFlowDelegate.h"
#include "flow/ZKFlowLoader.h"
#include "flow/ZKFlowMgr.h"
#include "flow/ZKFlowTraveller.h"
#include "flow/ZKTimer.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// Runs scripts by recording them (and any action a test attaches); judges by a table,
/// false for predicates the test did not set.
class ScriptedDelegate final : public ZKFlowDelegate {
public:
    void runScript(const char* scriptName, std::vector<std::string>& args) override
    {
        std::string call = scriptName;
        for (const std::string& arg : args) call += " " + arg;
        scripts.push_back(call);
        auto action = actions.find(scriptName);
        if (action != actions.end()) action->second();
    }

    bool judgeScript(const char* scriptName, std::vector<std::string>& args) override
    {
        std::string call = scriptName;
        for (const std::string& arg : args) call += " " + arg;
        judged.push_back(call);
        auto answer = answers.find(scriptName);
        return answer != answers.end() && answer->second;
    }

    std::vector<std::string> scripts;
    std::vector<std::string> judged;
    std::map<std::string, bool> answers;
    std::map<std::string, std::function<void()>> actions;
};

class FlowTest : public GameTest {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override
    {
        GameTest::SetUp();
        eng::setLogSink([this](eng::LogLevel, std::string_view line) {
            constexpr std::string_view prefix = "flow exectue ";
            if (line.substr(0, prefix.size()) == prefix) executed.emplace_back(line.substr(prefix.size()));
        });
    }

    void TearDown() override
    {
        for (const auto& flow : owned) ZKFlowMgr::getInst()->removeFlow(flow.get());
        ZKFlowMgr::getInst()->update(0.0f);
        eng::setLogSink({});
    }

    /// Loads `text` as the game loads a .flow file and lists the flow under `name`.
    ZKFlow* load(const std::string& text, ZKFlowDelegate* flowDelegate = nullptr, const std::string& name = "test.flow")
    {
        owned.push_back(std::make_unique<ZKFlow>());
        ZKFlow* flow = owned.back().get();
        flow->init(name, flowDelegate ? flowDelegate : &delegate);
        ExcelReader table(kFlowCellSeparator, kFlowRowSeparators);
        table.openText(text);
        loadFlowTable(*flow, table);
        ZKFlowMgr::getInst()->addFlow(flow);
        return flow;
    }

    /// Runs `frames` frames of 1/60 s.
    static void advanceFrames(int frames)
    {
        for (int i = 0; i < frames; ++i) ZKTimerMgr::getInst()->update(kFrame);
    }

    ScriptedDelegate delegate;
    std::vector<std::string> executed;
    std::vector<std::unique_ptr<ZKFlow>> owned;
};
