// A fresh game-data world for one test: a fresh process (GameTest), a new SQLite profile
// in a temporary folder, the shipped tables on the search path, and DataCenter initialised
// from both. Events posted during the test are recorded.
#pragma once

#include "EventRecorder.h"
#include "GameTest.h"
#include "TempDir.h"

#include "data/DataCenter.h"

#include "engine/files/FileUtils.h"
#include "engine/store/SettingsStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

inline const char* const kShippedAssets = SLOTS_SOURCE_DIR "/assets";

class DataFixture : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        eng::FileUtils::instance().setSearchPaths({kShippedAssets});
        std::unique_ptr<eng::SettingsStore> profile = eng::SettingsStore::openFile(profilePath());
        ASSERT_TRUE(profile);
        eng::SettingsStore::setCurrent(std::move(profile));
        data()->initData();
        events.names.clear();
    }
    void TearDown() override { eng::SettingsStore::setCurrent(eng::SettingsStore::createInMemory()); }

    static DataCenter* data() { return DataCenter::getInst(); }
    static UserInfo* user() { return data()->getUserInfo(); }
    static eng::SettingsStore& store() { return eng::SettingsStore::current(); }
    std::string profilePath() const { return dir.file("profile.db"); }

    TempDir dir;
    testsupport::EventRecorder events;
};
