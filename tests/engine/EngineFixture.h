// Test fixture for the engine core: an App with the game's design size and a running scene,
// stepped in exact 1/60 s frames. Tearing it down exits the scene and drains the pool, so
// every test starts with an empty scheduler and action manager.
#pragma once

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Scene.h"
#include "engine/time/App.h"
#include "engine/time/Scheduler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace enginetest {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app_ = std::make_unique<eng::App>();
        app_->setDesignResolutionSize(1136.f, 640.f, eng::ResolutionPolicy::ExactFit);
        scene_ = eng::Scene::create();
        app_->runWithScene(scene_);
        scheduler().setTimeScale(1.f);
    }

    void TearDown() override
    {
        app_.reset();
        eng::AutoreleasePool::instance().drain();
        EXPECT_EQ(scheduler().actionManager().numberOfRunningActions(), 0u) << "actions leaked past the test";
        scheduler().setTimeScale(1.f);
    }

    static eng::Scheduler& scheduler() { return eng::Scheduler::shared(); }

    /// Runs `n` frames of 1/60 s.
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) app_->tick(eng::App::kHeadlessFrame);
    }

    /// Runs frames until `done()` holds; returns the 1-based frame it first held on (0: never
    /// within `limit` frames).
    template <class Done>
    int frameWhen(Done done, int limit = 600)
    {
        for (int i = 1; i <= limit; ++i) {
            frames(1);
            if (done()) return i;
        }
        return 0;
    }

    // Declared first so it outlives the scene: probe nodes write to it until teardown.
    std::vector<std::string> journal_;
    std::unique_ptr<eng::App> app_;
    eng::Scene* scene_ = nullptr;
};

/// A node that records its life: destruction and scene callbacks go to a journal.
class ProbeNode : public eng::Node {
public:
    static ProbeNode* create(std::string name, std::vector<std::string>* journal = nullptr, bool* destroyed = nullptr)
    {
        auto* node = eng::autoreleased(new ProbeNode());
        node->name_ = std::move(name);
        node->journal_ = journal;
        node->destroyed_ = destroyed;
        return node;
    }

    // Each note comes before the base call so a parent's line precedes its children's.
    void onEnter() override
    {
        note("enter");
        Node::onEnter();
    }
    void onEnterTransitionDidFinish() override
    {
        note("entered");
        Node::onEnterTransitionDidFinish();
    }
    void onExit() override
    {
        note("exit");
        Node::onExit();
    }
    void draw(eng::Renderer&, const eng::AffineTransform&) override { note("draw"); }
    void update(float) override { note("update"); }

    const std::string& name() const { return name_; }

protected:
    ~ProbeNode() override
    {
        if (destroyed_) *destroyed_ = true;
    }

private:
    void note(const char* what)
    {
        if (journal_) journal_->push_back(name_ + ":" + what);
    }

    std::string name_;
    std::vector<std::string>* journal_ = nullptr;
    bool* destroyed_ = nullptr;
};

} // namespace enginetest
