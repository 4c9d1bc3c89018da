// Fixture of the bonus tests: the whole game booted on the headless harness (HarnessTest)
// with seed 9, plus the bonus state reached through the screen on show.
#pragma once

#include "EventRecorder.h"
#include "HarnessTest.h"

#include "bonus/FreeSpinGame.h"
#include "bonus/FreeSpinGameView.h"
#include "bonus/LightGame.h"
#include "bonus/LightGameView.h"
#include "screen/GameBottomView.h"
#include "screen/SpinBtn.h"

#include <algorithm>

namespace bonustest {

class BonusTest : public HarnessTest {
protected:
    static constexpr long kSeed = 9;

    void SetUp() override
    {
        HarnessTest::SetUp();
        GameHarness::Options options;
        options.seed = kSeed;
        ASSERT_TRUE(boot(options));
    }

    static FreeSpinGame* freeSpins() { return FreeSpinGame::getInst(); }
    static LightGame* lamps() { return LightGame::getInst(); }

    /// The free-spin bar of `view`'s pop layer, or null.
    static FreeSpinGameView* barOf(GameMainView* view)
    {
        return dynamic_cast<FreeSpinGameView*>(view->getPopLayer()->getChildByTag(FreeSpinGameView::kTag));
    }
    static bool spinButtonEnabled(GameMainView* view) { return view->getBottomView()->getSpinBtn()->isEnable(); }

    /// How many effects named `name` the audio device was asked to play.
    long playedCount(const std::string& name) const
    {
        const std::vector<std::string> names = audio->effectNames();
        return std::count(names.begin(), names.end(), name);
    }

    /// Lights lamps until `n` are lit (from a cleared count).
    static void lightLamps(int n)
    {
        for (int i = 0; i < n; ++i) lamps()->light();
    }

    /// The lamps question on the pop layer of `view`, or null.
    template <class Pop>
    static Pop* findPop(GameMainView* view)
    {
        for (eng::Node* child : view->getPopLayer()->getChildren()) {
            if (auto* pop = dynamic_cast<Pop*>(child)) return pop;
        }
        return nullptr;
    }
};

} // namespace bonustest
