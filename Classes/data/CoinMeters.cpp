// Coin meters in the settings store.
#include "data/CoinMeters.h"

#include "engine/store/SettingsStore.h"

#include <cmath>
#include <cstdio>

namespace {

struct MeterName {
    const char* name;
    eng::SettingKey key; ///< a literal's text, so it ends in a zero byte
};

// Every coin change reads and writes its meter: the keys' hashes are worked out here, once.
constexpr std::array<MeterName, CoinMeters::kMeterCount> kMeters = {{
    {"staked", eng::SettingKey("meter_staked")},
    {"won", eng::SettingKey("meter_won")},
    {"features", eng::SettingKey("meter_features")},
    {"rewards", eng::SettingKey("meter_rewards")},
    {"purchases", eng::SettingKey("meter_purchases")},
    {"promotions", eng::SettingKey("meter_promotions")},
    {"gifts", eng::SettingKey("meter_gifts")},
    {"refunds", eng::SettingKey("meter_refunds")},
}};

size_t indexOf(ECoinMeter meter)
{
    return static_cast<size_t>(meter);
}

} // namespace

const char* CoinMeters::nameOf(ECoinMeter meter)
{
    return indexOf(meter) < kMeters.size() ? kMeters[indexOf(meter)].name : "";
}

const char* CoinMeters::keyOf(ECoinMeter meter)
{
    return indexOf(meter) < kMeters.size() ? kMeters[indexOf(meter)].key.text().data() : "";
}

void CoinMeters::record(ECoinMeter meter, double delta)
{
    if (indexOf(meter) >= kMeters.size()) return;
    eng::SettingsStore& store = eng::SettingsStore::current();
    const eng::SettingKey& key = kMeters[indexOf(meter)].key;
    // Doubles: a float meter would stop counting single coins after some 16 million.
    const double counted = isOutgoing(meter) ? -delta : delta;
    store.setDouble(key, store.getDouble(key) + counted);
}

CoinMeters::Totals CoinMeters::read()
{
    Totals totals{};
    const eng::SettingsStore& store = eng::SettingsStore::current();
    for (size_t i = 0; i < kMeters.size(); ++i) totals[i] = store.getDouble(kMeters[i].key);
    return totals;
}

double CoinMeters::net(const Totals& totals)
{
    double sum = 0.0;
    for (size_t i = 0; i < totals.size(); ++i) {
        sum += isOutgoing(static_cast<ECoinMeter>(i)) ? -totals[i] : totals[i];
    }
    return sum;
}

SCoinLedger SCoinLedger::since(double startBalance, const CoinMeters::Totals& opening, double endBalance)
{
    SCoinLedger ledger;
    ledger.start = startBalance;
    ledger.end = endBalance;
    const CoinMeters::Totals now = CoinMeters::read();
    for (size_t i = 0; i < now.size(); ++i) ledger.moved[i] = now[i] - opening[i];
    return ledger;
}

bool SCoinLedger::closes() const
{
    double movedCoins = 0.0;
    for (double meter : moved) movedCoins += std::fabs(meter);
    // A float sum rounds each change to about 6e-8 of the balance.
    const double margin = 1.0 + 1e-7 * movedCoins;
    return std::fabs(end - expectedEnd()) < margin;
}

std::string SCoinLedger::describe() const
{
    auto whole = [](double coins) { return static_cast<long long>(std::trunc(coins)); };
    std::string text = "start " + std::to_string(whole(start));
    for (size_t i = 0; i < moved.size(); ++i) {
        const auto meter = static_cast<ECoinMeter>(i);
        if (CoinMeters::isOutgoing(meter)) continue;
        text += std::string(" + ") + CoinMeters::nameOf(meter) + " " + std::to_string(whole(moved[i]));
    }
    for (size_t i = 0; i < moved.size(); ++i) {
        const auto meter = static_cast<ECoinMeter>(i);
        if (CoinMeters::isOutgoing(meter))
            text += std::string(" - ") + CoinMeters::nameOf(meter) + " " + std::to_string(whole(moved[i]));
    }
    text += " = end " + std::to_string(whole(end));
    return text;
}
