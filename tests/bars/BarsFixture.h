// Fixture of the bar tests: the component stage (StageTest) running a bare scene, level 1
// loaded with a clean running state, touches sent at design points.
#pragma once

#include "StageTest.h"

#include "data/DataCenter.h"

#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace barstest {

class BarsTest : public StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        setLevel(1);
        scene_ = runScene();
    }

    /// Loads `number` with a clean running state (boost 1, no last win).
    static void setLevel(int number)
    {
        LevelData* data = level();
        data->setLevel(number);
        data->setBoost(1);
        data->setLastWin(0.0f);
    }

    eng::Scene* scene_ = nullptr;
};

} // namespace barstest
