// Spin payout: the summed multipliers of the winning lines turned into coins.
#include "slot/SlotPayout.h"

#include "slot/SlotLevel.h"

#include "engine/base/Log.h"

#include <cstdio>

namespace {

// The line set named in the record log: 25 lines the 3 × 3 set, 50 the four-row set,
// any other count the three-row set.
ELineType loggedLineType(int lineCount)
{
    if (lineCount == 25) return ELineType::Lines25;
    if (lineCount == 50) return ELineType::Lines50;
    return ELineType::Lines30;
}

// "picId = %d,lineId=%d,     %s" with the first count row numbers of the record's line.
void logRecord(const SlotLevel& level, const Str_SlotResult& record, int lineCount)
{
    const uint8_t* line = level.lineRows(loggedLineType(lineCount), record.lineId);
    char rowsText[32] = "";
    int used = 0;
    for (int column = 0; line != nullptr && column < record.count && column < kReelCount; ++column) {
        used += std::snprintf(rowsText + used, sizeof rowsText - static_cast<size_t>(used), "%d,", line[column]);
    }
    ENG_LOG("picId = %d,lineId=%d,     %s", record.picId, record.lineId, rowsText);
}

// Every record with its line's rows, then each paying record's multiplier.
void logRecords(const SlotLevel& level, const std::vector<Str_SlotResult>& results, int lineCount)
{
    for (const Str_SlotResult& record : results) logRecord(level, record, lineCount);
    for (size_t position = 0; position < results.size(); ++position) {
        const Str_SlotResult& record = results[position];
        if (record.picId > kLastNormalSymbol) continue;
        ENG_LOG("%dline , win%f", static_cast<int>(position),
                static_cast<double>(level.reward(record.picId, record.count)));
    }
}

} // namespace

SSpinPayout SlotPayout::settle(double total, bool fiveOfAKind, double bet, int lineCount, int boost)
{
    SSpinPayout payout;
    payout.total = total;
    payout.fiveOfAKind = fiveOfAKind;
    if (lineCount <= 0) return payout;
    payout.win = total * bet / static_cast<double>(lineCount);
    if (isActiveBoost(boost)) payout.win *= static_cast<double>(boost);
    payout.bigWin = payout.win / bet >= 10.0;
    return payout;
}

double SlotPayout::sumMultipliers(const SlotLevel& level, const std::vector<Str_SlotResult>& results)
{
    double total = 0.0;
    for (const Str_SlotResult& record : results) {
        if (record.picId <= kLastNormalSymbol) total += level.reward(record.picId, record.count);
    }
    return total;
}

SSpinPayout SlotPayout::compute(const SlotLevel& level, const std::vector<Str_SlotResult>& results, double bet,
                                int lineCount, int boost)
{
    if (eng::logLevel() <= eng::LogLevel::Info) logRecords(level, results, lineCount);
    bool fiveOfAKind = false;
    for (const Str_SlotResult& record : results) fiveOfAKind = fiveOfAKind || record.count == 5;
    return settle(sumMultipliers(level, results), fiveOfAKind, bet, lineCount, boost);
}
