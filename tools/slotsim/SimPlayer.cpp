// The simulated player's spin loop.
#include "SimPlayer.h"

#include "bonus/FreeBonusGame.h"
#include "bonus/FreeBonusGameView.h"
#include "data/DataCenter.h"
#include "slot/SlotMachineData.h"
#include "SimBallGame.h"
#include "SimStore.h"
#include "bonus/SwordGame.h"
#include "bonus/TreasureGame.h"
#include "bonus/WheelGame.h"
#include "slot/SlotPayout.h"
#include "slot/ZKTools.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/store/SettingsStore.h"

#include <memory>

namespace {

constexpr int kFreeSpinsGranted = 11;
constexpr int kFreeSpinTotalDivisor = 50; // the run's last spin is paid over 50 lines

// What the flow reads from a result: the first scatter or bonus record decides between the
// free spins and the ball game.
SimPlayer::ELeadingFeature leadingFeature(const std::vector<Str_SlotResult>& results)
{
    for (const Str_SlotResult& record : results) {
        if (record.picId == kSymbolScatter) return SimPlayer::ELeadingFeature::FreeSpins;
        if (record.picId == kSymbolBonus) return SimPlayer::ELeadingFeature::BallGame;
    }
    return SimPlayer::ELeadingFeature::None;
}

bool hasBonusRecord(const std::vector<Str_SlotResult>& results)
{
    for (const Str_SlotResult& record : results) {
        if (record.picId == kSymbolBonus) return true;
    }
    return false;
}

} // namespace

SimPlayer::SimPlayer(const SSimOptions& options, long seed)
{
    eng::setLogLevel(eng::LogLevel::Warning);
    eng::SettingsStore::setCurrent(std::make_unique<SimStore>());
    eng::FileUtils::instance().setSearchPaths({options.tablesDir});
    DataCenter* data = DataCenter::getInst();
    data->initData();
    data->getLevelData()->setLevel(options.level);
    data->getLevelData()->setBetIndex(options.betIndex);
    data->getLevelData()->setBoost(options.boost);
    ZKTools::resetRandomKinds();
    GameRandom::seed(seed);
    machine = data->getSlotMachineData();
    level = data->getLevelData();
    user = data->getUserInfo();
    bet = level->getBet();
    falling = level->getSlotType() == LevelData::kSlotFall;
    growsWild = level->getCurLevel() == LevelData::kWildLevel;
    awardsSwordPieces = falling && level->getCurLevel() == LevelData::kSwordLevel;
    playsBallGame = !falling;
    awardsFragments = falling && level->getCurLevel() == LevelData::kTreasureLevel;
    boost = SlotPayout::isActiveBoost(options.boost) ? options.boost : 1;
    if (level->getCurLevel() == LevelData::kFightLevel) fight.emplace(*machine, *user, bet);
    // The pieces and fragments of the new profile: none, and no dig under way.
    SwordGame::getInst()->loadPieces();
    TreasureGame::getInst()->show(nullptr);
}

void SimPlayer::coverBet(SSimCounts& counts)
{
    while (user->getCoins() < bet) {
        user->addCoins(kPurchasePack, ECoinSource::Reward, ECoinMeter::Purchases);
        ++counts.purchases;
    }
}

float SimPlayer::settleGrid(int divisor, bool credit, SSimCounts& counts, ELeadingFeature& leading)
{
    float win = 0.0f;
    int cascades = 0;
    if (!falling) {
        if (machine->isAmazingMode()) {
            ++counts.amazingTriggers;
            for (int step = 0; step < kAmazingSteps; ++step) machine->stepAmazingResult();
        }
        if (growsWild) machine->wildGrow();
    }
    for (;;) {
        // A grid without winning lines pays nothing; most grids are such, so skip the pricing.
        const std::vector<Str_SlotResult>& lines = machine->getResult();
        const SSpinPayout payout = lines.empty() ? SSpinPayout{} : SlotPayout::compute(DataCenter::getInst()->getSlotLevel(), lines, bet, divisor, level->getBoost());
        win += payout.win;
        // Each payout is credited as it is shown, before a cascade reads the capital ratio.
        if (credit && payout.win > 0.0f) user->addCoins(payout.win, ECoinSource::GameWin);
        counts.bigWins += payout.bigWin ? 1 : 0;
        counts.fiveOfAKinds += payout.fiveOfAKind ? 1 : 0;
        if (!falling || cascades >= kMaxCascades || !machine->genEraseData()) break;
        ++cascades;
    }
    if (falling) ++counts.cascadeDepths[cascades < kCascadeBins ? cascades : kCascadeBins - 1];
    if (awardsSwordPieces) judgeSword(counts);
    if (awardsFragments) judgeTreasure(counts);
    const std::vector<Str_SlotResult>& results = machine->getResult();
    leading = leadingFeature(results);
    counts.bonusTriggers += hasBonusRecord(results) ? 1 : 0;
    return win;
}

void SimPlayer::judgeSword(SSimCounts& counts)
{
    SwordGame* sword = SwordGame::getInst();
    if (!sword->drawsPiece() || !sword->addPiece()) return;
    ++counts.swordPieces;
    if (!sword->isCollectAll()) return;
    // The tenth piece opens the wheel, and the player spins it straight away.
    WheelGame* wheel = WheelGame::getInst();
    wheel->startWheel();
    const float prize = wheel->payPrize();
    SSimFeatureCounts& wheels = counts.feature(ESimFeature::Wheel);
    ++wheels.landed;
    wheels.won += prize;
    featureWin += prize;
}

void SimPlayer::judgeTreasure(SSimCounts& counts)
{
    TreasureGame* treasure = TreasureGame::getInst();
    if (!TreasureGame::drawsFragment() || !treasure->addFragment()) return;
    ++counts.fragments;
    if (!treasure->isCollectAllMap()) return;
    // The tenth fragment opens the dig, and the player opens ten of its chests at random.
    treasure->showDig(nullptr);
    const TreasureDig& dig = treasure->getDig();
    while (!dig.isOver()) {
        int closedLeft = ZKTools::randomInt(0, TreasureDig::kChestCount - dig.getOpened() - 1);
        int chest = 0;
        while (dig.isOpen(chest) || closedLeft-- > 0) ++chest;
        // A refused opening would repeat for ever; the dig then stays unpaid, as in play.
        if (!treasure->openChest(chest)) break;
    }
    const float prize = static_cast<float>(dig.getPrize());
    SSimFeatureCounts& digs = counts.feature(ESimFeature::Dig);
    ++digs.landed;
    digs.won += prize;
    featureWin += prize;
}

void SimPlayer::playBallGame(SSimCounts& counts)
{
    float prize = 0.0f;
    for (int ball = 0; ball < FreeBonusGame::kBallsPerGame; ++ball) prize += FreeBonusGameView::slotPrize(drawBallSlot(), bet);
    // Paid when the game ends, as FreeBonusGame pays it: a feature win on the features meter.
    if (prize > 0.0f) user->addCoins(prize, ECoinSource::GameWin, ECoinMeter::Features);
    SSimFeatureCounts& balls = counts.feature(ESimFeature::BallGame);
    ++balls.landed;
    balls.won += prize;
    featureWin += prize;
}

float SimPlayer::playFreeSpins(int granted, SSimCounts& counts)
{
    float total = 0.0f;
    int left = granted;
    while (left > 0) {
        --left;
        ++counts.freeSpins;
        machine->genResult();
        ELeadingFeature leading = ELeadingFeature::None;
        total += settleGrid(left > 0 ? level->getLineNumber() : kFreeSpinTotalDivisor, false, counts, leading);
        if (leading == ELeadingFeature::FreeSpins) left += kFreeSpinsGranted;
    }
    return total;
}

void SimPlayer::play(uint64_t spins, SSimCounts& counts, const ProgressHook& progress)
{
    // The balance is sampled after spins 0, every, 2 × every, … (a countdown, not a division per spin).
    const uint64_t sampleEvery = spins / kCurvePoints + 1;
    uint64_t untilSample = 0;
    SSimFeatureCounts& baseGame = counts.feature(ESimFeature::BaseGame);
    SSimFeatureCounts& freeSpins = counts.feature(ESimFeature::FreeSpins);
    const uint64_t drawsBefore = GameRandom::drawCount();
    for (uint64_t spin = 0; spin < spins; ++spin) {
        coverBet(counts);
        user->addCoins(-bet, ECoinSource::Stake);
        if (boost > 1) counts.gemsSpent += static_cast<uint64_t>(boost);
        featureWin = 0.0f;
        if (user->addExp(bet)) {
            float coinsPerLevel = 0.0f;
            int openBets = 0;
            const int lv = user->getLV();
            DataCenter::getInst()->getCommonData()->getLevelUpReward(lv, coinsPerLevel, openBets);
            user->addCoins(static_cast<float>(lv) * coinsPerLevel, ECoinSource::Reward);
            ++counts.levelUps;
        }
        machine->genResult();
        ELeadingFeature leading = ELeadingFeature::None;
        // On level 4 the fight decides what reaches the balance (it credits and counts that).
        float win = settleGrid(level->getLineNumber(), !fight, counts, leading);
        ++baseGame.landed;
        if (fight) {
            win = fight->playSpin(win, counts);
        } else {
            baseGame.won += win;
        }
        // The free-spin run belongs to the paid spin that won it; its total is credited once.
        if (leading == ELeadingFeature::FreeSpins) {
            const float total = playFreeSpins(kFreeSpinsGranted, counts);
            if (total > 0.0f) user->addCoins(total, ECoinSource::GameWin, ECoinMeter::Features);
            ++freeSpins.landed;
            freeSpins.won += total;
            win += total;
        }
        if (leading == ELeadingFeature::BallGame && playsBallGame) playBallGame(counts);
        // Feature games paid on their own during the spin (the wheel, the ball game).
        win += featureWin;
        ++counts.paidSpins;
        counts.won += win;
        counts.hits += win > 0.0f ? 1 : 0;
        const double bets = static_cast<double>(win) / bet;
        counts.winBetsSquared += bets * bets;
        ++counts.winBins[winBinOf(bets)];
        if (bets > counts.biggestWinInBets) counts.biggestWinInBets = bets;
        if (untilSample == 0) {
            if (counts.balancePoints < kCurvePoints) counts.balance[counts.balancePoints++] = user->getCoins();
            untilSample = sampleEvery;
        }
        --untilSample;
        if ((spin + 1) % kProgressSpins == 0 && progress) progress(kProgressSpins);
    }
    counts.draws += GameRandom::drawCount() - drawsBefore;
    counts.meters = CoinMeters::read();
    if (progress) progress(spins % kProgressSpins);
}
