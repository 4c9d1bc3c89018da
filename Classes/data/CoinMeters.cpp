// Coin meters in the settings store.
#include "data/CoinMeters.h"

#include "widgets/ZKNumberFormat.h"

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
    {"capped", eng::SettingKey("meter_capped")},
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
    double involved = std::fabs(start) + std::fabs(end);
    for (double meter : moved) involved += std::fabs(meter);
    return std::fabs(end - expectedEnd()) < 1e-3 + 1e-10 * involved;
}

std::string SCoinLedger::describe() const
{
    // The running sum in the order printed, and what each step moves its shown value by.
    double running = start;
    long long shown = wholeCoins(running);
    std::string text = "start " + std::to_string(shown);
    auto step = [&](size_t i, const char* sign) {
        const auto meter = static_cast<ECoinMeter>(i);
        running += CoinMeters::isOutgoing(meter) ? -moved[i] : moved[i];
        const long long next = wholeCoins(running);
        const long long figure = CoinMeters::isOutgoing(meter) ? shown - next : next - shown;
        shown = next;
        if (meter == ECoinMeter::Capped && moved[i] == 0.0) return;
        text += std::string(sign) + CoinMeters::nameOf(meter) + " " + std::to_string(figure);
    };
    for (size_t i = 0; i < moved.size(); ++i) {
        if (!CoinMeters::isOutgoing(static_cast<ECoinMeter>(i))) step(i, " + ");
    }
    for (size_t i = 0; i < moved.size(); ++i) {
        if (CoinMeters::isOutgoing(static_cast<ECoinMeter>(i))) step(i, " - ");
    }
    // The books close, so the end shown is where the figures lead.
    text += " = end " + std::to_string(closes() ? shown : wholeCoins(end));
    return text;
}
