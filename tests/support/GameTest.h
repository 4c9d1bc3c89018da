// The base of every fixture that plays a part of the game: each test starts with the game's
// process state as a new process has it (GameApp::resetProcessState), whatever the tests
// before it left, so the suites pass in any order. Fixtures add what they stage on top.
#pragma once

#include "app/GameApp.h"

#include <gtest/gtest.h>

class GameTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(GameApp::resetProcessState()) << "a game of an earlier test still runs"; }
};
