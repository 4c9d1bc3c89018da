// The feature prizes come from FeatureConfig.csv for the game and for slotsim alike: one
// folder of tables with the wheel's segments changed pays those segments in slotsim's
// wheels, and the game's rules, loaded from the same folder, price them the same.
#include "SimRun.h"

#include "bonus/DoubleUpRules.h"
#include "bonus/FightRules.h"
#include "bonus/FreeBonusGame.h"
#include "bonus/FreeSpinGrants.h"
#include "bonus/TreasureDig.h"
#include "bonus/WheelRules.h"
#include "data/DataCenter.h"
#include "engine/files/FileUtils.h"
#include "engine/store/SettingsStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Every segment 7 bets, and every other row off its shipped value.
constexpr const char* kChangedFeatures = "fightHitPoints,24\n"
                                         "titanInterval,3.5\n"
                                         "wheelSegments,7,7,7,7,7\n"
                                         "ballSlotDivisors,4,8,2,8,4\n"
                                         "chestPoints,5,25\n"
                                         "doubleUpFactors,3,4,5\n"
                                         "freeSpinsGranted,9\n"
                                         "freeSpinsAllLamps,14\n";

TEST(FeatureTables, TheGameAndSlotsimReadTheSameCells)
{
    TempDir dir;
    const std::filesystem::path tables = std::filesystem::path(dir.path()) / "tables";
    std::filesystem::copy(fixture("steady"), tables, std::filesystem::copy_options::recursive);
    std::ofstream(tables / "FeatureConfig.csv") << kChangedFeatures;

    // slotsim: the steady fixture's level 2 pays no line, so every coin is a wheel's; at 30
    // coins a spin each wheel now pays 7 bets, 210 coins.
    const SimRun run =
        runSlotsim("--level 2 --spins 50000 --block-spins 50000 --format csv --tables " + tables.string());
    ASSERT_EQ(run.status, 0) << run.err;
    const auto values = readCsvReport(run.out);
    const double wheels = std::stod(values.at("feature/wheel/landed"));
    ASSERT_GT(wheels, 100.0);
    EXPECT_EQ(std::stod(values.at("feature/wheel/coins")), wheels * 210.0);
    EXPECT_EQ(std::stod(values.at("win_bets/[5, 10)/spins")), wheels) << "every wheel pays 7 bets";

    // The game, reading the same folder (and the shipped tables again afterwards).
    struct SShippedAgain {
        ~SShippedAgain()
        {
            eng::FileUtils::instance().setSearchPaths({SLOTS_ASSET_DIR});
            DataCenter::getInst()->initData();
        }
    } shippedAgain;
    eng::SettingsStore::setCurrent(eng::SettingsStore::createInMemory());
    eng::FileUtils::instance().setSearchPaths({tables.string()});
    DataCenter::getInst()->initData();
    for (int32_t segment = 0; segment < WheelRules::kSegmentCount; ++segment) {
        EXPECT_EQ(WheelRules::prizeOf(segment, 30.0), 210.0) << segment;
    }
    EXPECT_EQ(FightRules::hitPoints(), 24.0f);
    EXPECT_EQ(FightRules::enemyInterval(), 3.5f);
    EXPECT_EQ(FreeBonusGame::slotPrize(2, 100.0), 50.0);
    EXPECT_EQ(FreeBonusGame::slotPrize(1, 100.0), 12.5);
    EXPECT_EQ(TreasureDig::lowestPoints(), 5);
    EXPECT_EQ(TreasureDig::highestPoints(), 25);
    EXPECT_EQ(DoubleUpRules::factorOf(2), 5);
    EXPECT_EQ(FreeSpinGrants::granted(), 9);
    EXPECT_EQ(FreeSpinGrants::allLamps(), 14);
}

} // namespace
