// The pay-line shapes: for each line, the 1-based row it crosses on each of five reels.
// Three sets: 50 lines over four rows, 30 over three rows, 25 over the 3 × 3 grid (whose
// last two entries are unused).
#pragma once

#include "slot/SlotTypes.h"

#include <cstdint>

class LineData {
public:
    static constexpr int kReels = 5;

    /// Loads every line set.
    void initData();
    /// Reads the 30-line set from theme/2/LineConfig.csv and the 50- and 25-line sets from
    /// LineConfig50.csv and LineConfig25.csv (same layout).
    void loadData();

    /// The five row numbers of line `index` of set `type`; an index outside the set logs
    /// "=.=" and yields a line of zeros; an unknown type yields null.
    const uint8_t* getLineData(ELineType type, int index) const;

private:
    uint8_t lines50[50][kReels] = {};
    uint8_t lines30[30][kReels] = {};
    uint8_t lines25[25][kReels] = {};
};
