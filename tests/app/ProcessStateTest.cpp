// GameApp::resetProcessState: what one game leaves in the process (feature games' state,
// the effects queue, the spin under way, event counters, queued sounds and events, play
// counters, the start level, a frozen clock) is gone for the next, the spin journal's
// listeners stay, and nothing is touched while an application runs.
#include "GameTest.h"

#include "base/EventsManager.h"
#include "base/PlayCounters.h"
#include "bonus/FreeSpinGame.h"
#include "bonus/LightGame.h"
#include "bonus/SwordGame.h"
#include "bonus/TreasureGame.h"
#include "data/DataCenter.h"
#include "data/SpinJournal.h"
#include "lobby/LoadingMainView.h"
#include "screen/GameEffectMgr.h"
#include "slot/ZKTools.h"
#include "widgets/ZKAudioTools.h"

#include "engine/files/FileUtils.h"
#include "engine/store/SettingsStore.h"
#include "engine/time/App.h"
#include "engine/time/Scheduler.h"

#include <memory>

namespace {

// Checks the reset between two games in one process by leaving traces in the singletons with
// playAGame, calling GameApp::resetProcessState and reading the traces back. One test expects them
// gone and a registered journal listener kept; the other holds an application object alive and
// expects a refusal that leaves them in place. The singletons outlive each test, so both end on a
// process that was reset after playAGame.
constexpr const char* kCounter = "process-state-probe";

// Counts stakes alone, since no round is settled in these tests.
class Staked final : public ISpinListener {
public:
    void onSpinStaked(const SSpinEntry&) override { ++stakes; }
    void onSpinSettled(const SSpinEntry&) override {}
    int stakes = 0;
};

class ProcessStateTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        eng::FileUtils::instance().setSearchPaths({SLOTS_ASSET_DIR});
        // The in-memory store becomes current before initData, so the profile set up here does not
        // rest on settings kept by an earlier run.
        eng::SettingsStore::setCurrent(eng::SettingsStore::createInMemory());
        DataCenter::getInst()->initData();
        DataCenter::getInst()->getLevelData()->setLevel(1);
    }

    /// What a game played in this process would leave behind.
    static void playAGame()
    {
        LightGame::getInst()->startTimeDontAsk();
        LightGame::getInst()->combo();
        LightGame::getInst()->setFreeOnce(true);
        FreeSpinGame::getInst()->addFreeSpinTimes(5);
        // A failed ASSERT_TRUE returns from playAGame only; the calling test carries on.
        ASSERT_TRUE(SwordGame::getInst()->addPiece());
        ASSERT_TRUE(TreasureGame::getInst()->addFragment());
        GameEffectMgr::getInst()->pushPlayLevelUp(3);
        // The stake is never settled, so the journal's current() stays non-null until a reset
        // clears it.
        ASSERT_TRUE(SpinJournal::getInst()->stake(DataCenter::getInst()->getLevelData()->getBet(), 0));
        ZKTools::randomKind(kCounter, 10, 2);
        ZKAudioTools::getInst()->addPlayEffect("audio/button.mp3");
        CEventsManager::getInst()->dispatchEvent("probe", nullptr, 5.0f);
        PlayCounters::getInst()->note(EPlayedFeature::Wheels);
        LoadingMainView::setStartLevelOverride(4);
        // Zero freezes the scheduler's clock; the reset has to bring the scale back to 1.
        eng::Scheduler::shared().setTimeScale(0.0f);
    }
};

TEST_F(ProcessStateTest, TheNextGameFindsWhatANewProcessFinds)
{
    Staked listener;
    // Registered before playAGame so that the stake made there is heard too.
    SpinJournal::getInst()->addListener(&listener);
    playAGame();
    ASSERT_TRUE(GameApp::resetProcessState());

    LightGame* lamps = LightGame::getInst();
    EXPECT_FALSE(lamps->isInDontAskState());
    EXPECT_EQ(lamps->getCombo(), 0);
    EXPECT_FALSE(lamps->isFreeOnce());
    EXPECT_EQ(FreeSpinGame::getInst()->getFreeSpinTimes(), 0);
    EXPECT_FALSE(FreeSpinGame::getInst()->hasRun());
    EXPECT_EQ(SwordGame::getInst()->getPieceNum(), 0);
    EXPECT_EQ(TreasureGame::getInst()->getCurMapIndex(), 0);
    EXPECT_TRUE(GameEffectMgr::getInst()->getQueue().empty());
    EXPECT_EQ(SpinJournal::getInst()->current(), nullptr);
    EXPECT_EQ(ZKTools::findRandomKind(kCounter), nullptr);
    EXPECT_EQ(ZKAudioTools::getInst()->pendingCount(), 0u);
    EXPECT_EQ(CEventsManager::getInst()->pendingCount(), 0u);
    EXPECT_EQ(PlayCounters::getInst()->count(EPlayedFeature::Wheels), 0);
    EXPECT_EQ(LoadingMainView::getStartLevel(), LoadingMainView::kStartLevel);
    EXPECT_EQ(eng::Scheduler::shared().timeScale(), 1.0f);

    // The host's listener stays: it hears the next game's stakes.
    ASSERT_TRUE(SpinJournal::getInst()->stake(DataCenter::getInst()->getLevelData()->getBet(), 0));
    // One stake from playAGame and one after the reset; a count of 1 would mean the reset had
    // dropped the listener.
    EXPECT_EQ(listener.stakes, 2);
    // The listener is a local object, so it leaves the journal before it goes out of scope.
    SpinJournal::getInst()->removeListener(&listener);
}

TEST_F(ProcessStateTest, NothingIsTouchedWhileAnApplicationRuns)
{
    playAGame();
    {
        // Merely existing, this application makes the reset refuse; the inner block destroys it so
        // that the last reset can succeed.
        const auto running = std::make_unique<eng::App>();
        EXPECT_FALSE(GameApp::resetProcessState());
    }
    // These are the amounts playAGame left: one note, five free spins, one queued level-up and an
    // open round.
    EXPECT_EQ(PlayCounters::getInst()->count(EPlayedFeature::Wheels), 1);
    EXPECT_EQ(FreeSpinGame::getInst()->getFreeSpinTimes(), 5);
    EXPECT_EQ(GameEffectMgr::getInst()->getQueue().size(), 1u);
    EXPECT_NE(SpinJournal::getInst()->current(), nullptr);
    // Clears the traces so that they do not reach the next test in this process.
    ASSERT_TRUE(GameApp::resetProcessState());
}

} // namespace
