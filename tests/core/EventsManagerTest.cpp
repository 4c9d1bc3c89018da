#include "EventsManager.h"

#include <gtest/gtest.h>

TEST(EventsManager, Placeholder) { EXPECT_NE(CEventsManager::getInst(), nullptr); }
