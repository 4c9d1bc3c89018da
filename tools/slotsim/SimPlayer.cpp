// The simulated player's spin loop.
#include "SimPlayer.h"

#include "bonus/FreeBonusGame.h"
#include "bonus/FreeSpinGrants.h"
#include "bonus/LightGame.h"
#include "bonus/SwordGame.h"
#include "bonus/TreasureGame.h"
#include "bonus/WheelGame.h"
#include "data/DataCenter.h"
#include "data/OriginData.h"
#include "SimBallGame.h"
#include "SimStore.h"
#include "slot/SlotMachineData.h"
#include "slot/SlotPayout.h"
#include "slot/ZKTools.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/store/SettingsStore.h"

#include <memory>

namespace {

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
    doubleUpTo = options.doubleUpTo;
    doubleUpRetry = options.doubleUpRetry;
    buysExtraBalls = playsBallGame && options.extraBalls;
    fightsTitan = level->getCurLevel() == LevelData::kFightLevel;
    // The pieces and fragments of the new profile: none, no dig under way, no run.
    SwordGame::getInst()->loadPieces();
    TreasureGame::getInst()->show(nullptr);
    run.takeUp(level->getCurLevel());
}

void SimPlayer::coverBet(SSimCounts& counts)
{
    while (user->getCoins() < bet) {
        user->addCoins(OriginData::kStartingCoins, ECoinSource::Reward, ECoinMeter::Purchases);
        ++counts.purchases;
    }
}

void SimPlayer::chargeBoost(SSimCounts& counts)
{
    if (boost <= 1) return;
    // The designer's player always has the gems: they are topped up before the charge.
    if (user->getGems() < boost) user->addGems(kGemTopUp);
    if (settlement.chargeBoost(boost) == EBoostCharge::Charged) counts.gemsSpent += static_cast<uint64_t>(boost);
}

void SimPlayer::decideGrid(SSimCounts& counts)
{
    if (falling || !machine->isAmazingMode()) return;
    ++counts.amazingTriggers;
    for (int step = 0; step < kAmazingSteps; ++step) machine->stepAmazingResult();
}

void SimPlayer::countCombinations(const std::vector<Str_SlotResult>& lines, SSimCounts& counts) const
{
    for (const Str_SlotResult& line : lines) {
        if (line.picId >= kComboKinds || line.count >= kComboCounts) continue;
        ++counts.comboLines[line.picId][line.count];
        counts.comboMultipliers[line.picId][line.count] += level->getReward(line.picId, line.count);
    }
}

void SimPlayer::noteSessions(uint64_t spinsPlayed, SSimCounts& counts) const
{
    for (int s = 0; s < kSessionCount; ++s) {
        if (spinsPlayed != kSessionLengths[s]) continue;
        const double sessionReturn = counts.won / (static_cast<double>(spinsPlayed) * bet);
        const double coins = user->getCoins();
        SSimSessionCounts& session = counts.sessions[s];
        ++session.sessions;
        session.returnSum += sessionReturn;
        session.returnSquares += sessionReturn * sessionReturn;
        session.balanceSum += coins;
        session.balanceSquares += coins * coins;
    }
}

void SimPlayer::countPayout(const SSpinPayout& payout, SSimCounts& counts) const
{
    counts.bigWins += payout.bigWin ? 1 : 0;
    counts.fiveOfAKinds += payout.fiveOfAKind ? 1 : 0;
}

double SimPlayer::payGrid(const SWinningsHolders& holders, SSimCounts& counts)
{
    if (growsWild) machine->wildGrow();
    double toBalance = 0.0;
    int cascades = 0;
    lampsLit = 0;
    for (;;) {
        // A grid without winning lines pays nothing; most grids are such, so skip the pricing.
        const std::vector<Str_SlotResult>& lines = machine->getResult();
        // The falling flow lights a lamp for every step it shows with a winning line.
        if (!lines.empty() && lampsLit < LightGame::kMaxLights) ++lampsLit;
        countCombinations(lines, counts);
        const SSpinPayout payout = lines.empty() ? SSpinPayout{}
                                                 : SlotPayout::compute(DataCenter::getInst()->getSlotLevel(), lines,
                                                                       bet, level->getLineNumber(), level->getBoost());
        // Each payout is settled as it is shown, before a cascade reads the capital ratio.
        if (settlement.creditWin(payout.win, holders).to == EWinCredit::Balance) toBalance += payout.win;
        countPayout(payout, counts);
        if (!falling || cascades >= kMaxCascades || !machine->genEraseData()) break;
        ++cascades;
    }
    if (falling) ++counts.cascadeDepths[cascades < kCascadeBins ? cascades : kCascadeBins - 1];
    if (awardsSwordPieces) judgeSword(counts);
    if (awardsFragments) judgeTreasure(counts);
    counts.bonusTriggers += hasBonusRecord(machine->getResult()) ? 1 : 0;
    return toBalance;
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
    const double prize = wheel->payPrize();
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
    const double prize = dig.getPrize();
    SSimFeatureCounts& digs = counts.feature(ESimFeature::Dig);
    ++digs.landed;
    digs.won += prize;
    featureWin += prize;
}

double SimPlayer::dropBalls()
{
    double prize = 0.0;
    for (int ball = 0; ball < FreeBonusGame::kBallsPerGame; ++ball) prize += FreeBonusGame::slotPrize(drawBallSlot(), bet);
    return prize;
}

void SimPlayer::playBallGame(SSimCounts& counts)
{
    const double prize = dropBalls();
    SSimFeatureCounts& balls = counts.feature(ESimFeature::BallGame);
    ++balls.landed;
    balls.won += prize;
    // The game sells ten more balls once, when the first ten are gone.
    double extra = 0.0;
    if (buysExtraBalls && spendGems(FreeBonusGame::kRetryGems, counts)) {
        extra = dropBalls();
        SSimFeatureCounts& bought = counts.feature(ESimFeature::ExtraBalls);
        ++bought.landed;
        bought.won += extra;
    }
    // Paid when the game ends, as FreeBonusGame pays it.
    if (prize + extra > 0.0) SpinSettlement::payFeature(prize + extra);
    featureWin += prize + extra;
}

bool SimPlayer::spendGems(double gems, SSimCounts& counts)
{
    // The designer's player always has the gems: they are topped up when short.
    if (user->getGems() < gems) user->addGems(kGemTopUp);
    if (!user->addGems(-gems)) return false;
    counts.gemsSpent += static_cast<uint64_t>(gems);
    return true;
}

double SimPlayer::playDoubleUp(double stake, SSimCounts& counts)
{
    // The double button takes the last win back from the balance, as DoubleGame::enter does.
    if (!user->addCoins(-stake, ECoinSource::GameWin, ECoinMeter::Features)) return 0.0;
    doubleUp.start(stake);
    doubleUp.deal();
    for (;;) {
        // The player turns the first card of the row of two: an even chance of doubling.
        if (!doubleUp.pick(0)) {
            if (!doubleUpRetry || !doubleUp.canRetry() || !spendGems(doubleUp.retryPrice(), counts)) {
                doubleUp.giveUp();
                break;
            }
            doubleUp.retry();
            continue;
        }
        if (doubleUp.getMulti() >= doubleUpTo || !doubleUp.canDealAgain()) break;
        doubleUp.deal();
    }
    const double prize = doubleUp.owed();
    if (prize > 0.0) SpinSettlement::payFeature(prize);
    SSimFeatureCounts& games = counts.feature(ESimFeature::DoubleUp);
    ++games.landed;
    games.won += prize - stake;
    return prize - stake;
}

int SimPlayer::lampGrant() const
{
    if (!falling || lampsLit <= kLampsForFreeSpins) return 0;
    return lampsLit >= LightGame::kMaxLights ? FreeSpinGrants::allLamps() : FreeSpinGrants::granted();
}

double SimPlayer::playLampFreeSpins(int granted, SSimCounts& counts)
{
    // The falling flow shows every spin of the run, its last one too, and each spin's lamps
    // may grant more; the run is paid when no spin is left (its last grid, the end of a
    // cascade, has no winning line left to price).
    const SWinningsHolders holders{nullptr, &run};
    run.grant(granted);
    while (run.getSpinsLeft() >= 1) {
        settlement.takeFreeSpin(run);
        chargeBoost(counts);
        ++counts.freeSpins;
        machine->genResult();
        payGrid(holders, counts);
        const int more = lampGrant();
        if (more > 0) run.grant(more);
    }
    const double paid = settlement.settleFreeSpinRun(run).paid;
    run.clear();
    return paid;
}

double SimPlayer::playFreeSpins(SSimCounts& counts)
{
    const SWinningsHolders holders{fight ? &*fight : nullptr, &run};
    double besideRun = 0.0; // what reached the balance during the run (a fight's)
    run.grant(FreeSpinGrants::granted());
    for (;;) {
        settlement.takeFreeSpin(run);
        chargeBoost(counts);
        ++counts.freeSpins;
        machine->genResult();
        decideGrid(counts);
        if (leadingFeature(machine->getResult()) == ELeadingFeature::FreeSpins) run.grant(FreeSpinGrants::granted());
        if (run.getSpinsLeft() < 1) break;
        if (fight) fight->reachWin();
        besideRun += payGrid(holders, counts);
        if (fight) besideRun += fight->endSpin();
    }
    // The flow never shows the run's last spin: the settlement prices it and pays the run.
    countPayout(SlotPayout::compute(DataCenter::getInst()->getSlotLevel(), machine->getResult(), bet,
                                    level->getLineNumber(), level->getBoost()),
                counts);
    counts.bonusTriggers += hasBonusRecord(machine->getResult()) ? 1 : 0;
    const double paid = settlement.settleFreeSpinRun(run).paid;
    run.clear();
    return paid + besideRun;
}

void SimPlayer::play(uint64_t spins, SSimCounts& counts, const ProgressHook& progress)
{
    if (fightsTitan) fight.emplace(*machine, settlement, bet, counts);
    const SWinningsHolders holders{fight ? &*fight : nullptr, nullptr};
    // The balance is sampled after spins 0, every, 2 × every, … (a countdown, not a division per spin).
    const uint64_t sampleEvery = spins / kCurvePoints + 1;
    uint64_t untilSample = 0;
    SSimFeatureCounts& baseGame = counts.feature(ESimFeature::BaseGame);
    SSimFeatureCounts& freeSpins = counts.feature(ESimFeature::FreeSpins);
    const uint64_t drawsBefore = GameRandom::drawCount();
    for (uint64_t spin = 0; spin < spins; ++spin) {
        coverBet(counts);
        settlement.stake(bet, holders);
        chargeBoost(counts);
        featureWin = 0.0;
        if (settlement.gainExperience(bet).levelsGained > 0) ++counts.levelUps;
        machine->genResult();
        decideGrid(counts);
        const ELeadingFeature leading = leadingFeature(machine->getResult());
        if (fight) fight->reachWin();
        // On level 4 the fight takes the win while it runs; what it pays is the spin's.
        double win = payGrid(holders, counts);
        const double lineWin = win;
        baseGame.won += win;
        if (fight) win += fight->endSpin();
        ++baseGame.landed;
        // The free-spin run belongs to the paid spin that won it: a scatter run's on the
        // normal levels, the lamps' on the falling ones.
        const int lampSpins = lampGrant();
        const bool ranFreeSpins = lampSpins > 0 || (!falling && leading == ELeadingFeature::FreeSpins);
        double runTotal = 0.0;
        if (ranFreeSpins) {
            runTotal = lampSpins > 0 ? playLampFreeSpins(lampSpins, counts) : playFreeSpins(counts);
            ++freeSpins.landed;
            freeSpins.won += runTotal;
            win += runTotal;
        } else if (playsBallGame && hasBonusRecord(machine->getResult())) {
            playBallGame(counts);
        }
        // Feature games paid on their own during the spin (the wheel, the ball game).
        win += featureWin;
        // The last win the double button offers: the run's total after a free-spin run,
        // else what the spin's lines paid into the balance.
        const double lastWin = ranFreeSpins ? runTotal : lineWin;
        if (doubleUpTo > 0 && lastWin > 0.0) win += playDoubleUp(lastWin, counts);
        ++counts.paidSpins;
        counts.won += win;
        counts.hits += win > 0.0 ? 1 : 0;
        const double bets = win / bet;
        counts.winBetsSquared += bets * bets;
        ++counts.winBins[winBinOf(bets)];
        if (bets > counts.biggestWinInBets) counts.biggestWinInBets = bets;
        if (spin < kSessionLengths[kSessionCount - 1]) noteSessions(spin + 1, counts);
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
