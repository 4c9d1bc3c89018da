// Text, csv and json writers of the simulation report.
#include "SimFormats.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

namespace {

// Paid spins per event, from its share of them in percent (0 for one that never came).
double oneIn(double percent)
{
    // The share is out of 100 spins, so its inverse is the spacing: 2.5 % gives 100 / 2.5 = 40
    // spins. The test keeps a zero share from dividing into infinity, which JSON cannot spell.
    return percent > 0.0 ? 100.0 / percent : 0.0;
}

// Lays the tables out by printf widths alone: a heading and its rows must keep the same column
// widths. Row labels are indented by two, so a %-20s heading stands over "  %-18s", and a %11s
// heading over "%9s %%". Counts are cast because uint64_t is not unsigned long long on every
// platform, while %llu needs exactly that type.
void writeText(std::FILE* out, const SSimSummary& s)
{
    // The strings returned by the formatters are temporaries; they live until the call ends, so
    // their c_str() may be passed here but not stored.
    std::fprintf(out, "slotsim level %d, bet index %d (%s coins), %llu paid spins, seed %ld\n", s.level, s.betIndex,
                 formatCoins(s.bet).c_str(), static_cast<unsigned long long>(s.paidSpins), s.seed);
    // Only a count of exactly 1 drops the plural s: "1 block", "8 blocks".
    std::fprintf(out, "%llu block%s of up to %llu spins, each a new player; tables %s\n",
                 static_cast<unsigned long long>(s.blocks), s.blocks == 1 ? "" : "s",
                 static_cast<unsigned long long>(s.blockSpins), s.tables.c_str());
    // The boost and gem lines appear only when they say something; csv and json write both figures
    // in every report.
    if (s.boost > 1) std::fprintf(out, "boost x%d\n", s.boost);
    if (s.gemsSpent > 0) {
        std::fprintf(out, "%llu gems spent (the player always has them)\n", static_cast<unsigned long long>(s.gemsSpent));
    }
    // The figure is already text here, so %9s only aligns it to the right. A longer one pushes the
    // line out and is not cut.
    std::fprintf(out, "return to player     %9s %%   (95 %% interval %s to %s %%)\n", formatPercent(s.returnPercent).c_str(),
                 formatPercent(s.returnLowPercent).c_str(), formatPercent(s.returnHighPercent).c_str());
    std::fprintf(out, "volatility           %9s bets (standard deviation of one spin's win)\n",
                 formatBets(s.volatility).c_str());
    std::fprintf(out, "hit frequency        %9s %%\n", formatPercent(s.hitPercent).c_str());
    std::fprintf(out, "biggest win          %9s bets\n", formatBets(s.biggestWinInBets).c_str());
    std::fprintf(out, "theoretical maximum  %9s bets (the best pay on every line; cascades and features add)\n",
                 formatBets(s.theoreticalMaxBets).c_str());
    std::fprintf(out, "%-20s %12s  %11s  %15s  %11s  %12s\n", "return by feature", "landed", "% of spins", "coins won",
                 "return", "1 in N spins");
    for (const SSimFeatureRow& row : s.features) {
        // A feature that never landed shows 0.000 in the last column, from oneIn; one landing on
        // 0.5 % of spins shows 200.000.
        std::fprintf(out, "  %-18s %12llu  %9s %%  %15s  %9s %%  %12s\n", row.label,
                     static_cast<unsigned long long>(row.landed), formatPercent(row.landedPercent).c_str(),
                     formatCoins(row.won).c_str(), formatPercent(row.returnPercent).c_str(),
                     formatBets(oneIn(row.landedPercent)).c_str());
    }
    // The total comes from the summary and is not added up from the rows above. Empty strings hold
    // the places of the landed and share columns, so the coins and the return stay under their
    // headings.
    std::fprintf(out, "  %-18s %12s  %11s  %15s  %9s %%\n", "machine", "", "", formatCoins(s.won).c_str(),
                 formatPercent(s.returnPercent).c_str());
    std::fprintf(out, "coins staked         %s\n", formatCoins(s.staked).c_str());
    std::fprintf(out, "level-up rewards     %llu level-ups, %s coins, %s %% of the stake (not part of the return)\n",
                 static_cast<unsigned long long>(s.levelUps), formatCoins(s.levelUpRewards).c_str(),
                 formatPercent(s.levelUpPercent).c_str());
    std::fprintf(out, "coin purchases       %llu packs, %s coins\n", static_cast<unsigned long long>(s.purchases),
                 formatCoins(s.purchased).c_str());
    // The same flag decides the fight part in every format, so a report without a fight has no
    // zero rows for it.
    if (s.fightPlayed) {
        std::fprintf(out, "fight                %llu won, %llu lost (%s coins in lost pools), %llu Titan hits\n",
                     static_cast<unsigned long long>(s.fightsWon), static_cast<unsigned long long>(s.fightsLost),
                     formatCoins(s.fightPoolLost).c_str(), static_cast<unsigned long long>(s.titanHits));
        std::fprintf(out, "fight clock          a spin takes %s s, %s s with a hero's strike; the Titan strikes every %s s\n",
                     formatSeconds(s.spinSeconds).c_str(), formatSeconds(s.struckSpinSeconds).c_str(),
                     formatSeconds(s.titanIntervalSeconds).c_str());
    }
    std::fprintf(out, "%-20s %15s\n", "coin meters", "coins");
    for (const SSimMeterRow& meter : s.meters) {
        std::fprintf(out, "  %-18s %15s\n", meter.name, formatCoins(meter.coins).c_str());
    }
    // This table has a wider first column, 36 = 2 + 34, for its longer labels; the columns after
    // it follow the same scheme as above.
    std::fprintf(out, "%-36s %12s  %11s\n", "frequencies", "paid spins", "% of spins");
    for (const SSimRate& rate : s.rates) {
        std::fprintf(out, "  %-34s %12llu  %9s %%\n", rate.label, static_cast<unsigned long long>(rate.count),
                     formatPercent(rate.percent).c_str());
    }
    // The flag decides, not the count, so a level that can show free spins but had none still
    // prints 0. It is a number of spins played, not of paid spins, hence no percentage.
    if (s.freeSpinsShown) {
        std::fprintf(out, "free spins played    %llu\n", static_cast<unsigned long long>(s.freeSpinsPlayed));
    }
    // Shared by the two tables of labelled counts, so that their columns cannot drift apart.
    const auto table = [out](const char* title, const std::vector<SSimCountRow>& rows) {
        std::fprintf(out, "%-20s %12s  %11s\n", title, "paid spins", "% of spins");
        for (const SSimCountRow& row : rows) {
            std::fprintf(out, "  %-18s %12llu  %9s %%\n", row.label.c_str(), static_cast<unsigned long long>(row.spins),
                         formatPercent(row.percent).c_str());
        }
    };
    if (s.falling) table("cascade depth", s.cascadeDepths);
    table("win size (bets)", s.winBuckets);
    // Here the "1 in N" figure comes ready from the summary, while the feature table derives its
    // own from the landed share.
    std::fprintf(out, "%-20s %12s  %12s  %11s\n", "combinations", "lines", "1 in N spins", "of stake");
    for (const SSimComboRow& combo : s.combinations) {
        std::fprintf(out, "  %-18s %12llu  %12s  %9s %%\n", combo.label.c_str(), static_cast<unsigned long long>(combo.lines),
                     formatBets(combo.oneInSpins).c_str(), formatPercent(combo.contributionPercent).c_str());
    }
    // The heading runs on into the row labels: "new players' first" over "100 spins". The first
    // spread belongs to the return, the second to the coins held.
    std::fprintf(out, "%-20s %12s  %11s  %11s  %15s  %15s\n", "new players' first", "sessions", "return",
                 "spread", "coins held", "spread");
    for (const SSimSessionRow& session : s.sessions) {
        std::fprintf(out, "  %-18s %12llu  %9s %%  %9s %%  %15s  %15s\n",
                     (std::to_string(session.length) + " spins").c_str(), static_cast<unsigned long long>(session.sessions),
                     formatPercent(session.returnPercent).c_str(), formatPercent(session.returnSdPercent).c_str(),
                     formatCoins(session.coins).c_str(), formatCoins(session.coinsSd).c_str());
    }
}

// A csv field, quoted when it holds a separator or a quote.
std::string csvField(const std::string& text)
{
    // Most plain text passes through untouched; quotes are added only where a comma, a quote or a
    // line break would split the field.
    if (text.find_first_of(",\"\n") == std::string::npos) return text;
    std::string quoted = "\"";
    // A quote inside the field is doubled: 5 "A" becomes "5 ""A""". Both branches must be
    // std::string for the conditional to have one type.
    for (const char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// Section, item and field together name a value, so a new row needs a combination not used yet.
// Optional parts leave their rows out altogether, and a consumer should look rows up by name, not
// by position.
void writeCsv(std::FILE* out, const SSimSummary& s)
{
    // The field name is written as it stands, without csvField: pass a plain literal with no
    // comma, quote or line break. The other three may hold anything.
    const auto row = [out](const std::string& section, const std::string& item, const char* field,
                           const std::string& value) {
        std::fprintf(out, "%s,%s,%s,%s\n", csvField(section).c_str(), csvField(item).c_str(), field,
                     csvField(value).c_str());
    };
    // Counts go straight from integer to text. Through formatCoins they would become doubles and
    // lose exactness above 2^53.
    const auto count = [](uint64_t value) { return std::to_string(value); };
    std::fprintf(out, "section,item,field,value\n");
    row("run", "level", "value", std::to_string(s.level));
    row("run", "bet_index", "value", std::to_string(s.betIndex));
    // Amounts use the text report's formatters, so csv carries the same rounded figures, while
    // json carries the unrounded doubles.
    row("run", "bet", "coins", formatCoins(s.bet));
    row("run", "paid_spins", "count", count(s.paidSpins));
    row("run", "seed", "value", std::to_string(s.seed));
    row("run", "blocks", "count", count(s.blocks));
    row("run", "block_spins", "count", count(s.blockSpins));
    row("run", "tables", "path", s.tables);
    row("run", "boost", "value", std::to_string(s.boost));
    row("return", "machine", "percent", formatPercent(s.returnPercent));
    row("return", "machine", "ci95_low_percent", formatPercent(s.returnLowPercent));
    row("return", "machine", "ci95_high_percent", formatPercent(s.returnHighPercent));
    row("return", "volatility", "bets", formatBets(s.volatility));
    row("return", "hit_frequency", "percent", formatPercent(s.hitPercent));
    row("return", "biggest_win", "bets", formatBets(s.biggestWinInBets));
    row("return", "theoretical_max", "bets", formatBets(s.theoreticalMaxBets));
    row("return", "staked", "coins", formatCoins(s.staked));
    row("return", "won", "coins", formatCoins(s.won));
    // Rows are named by the feature's key; the label is for the text and HTML tables.
    for (const SSimFeatureRow& feature : s.features) {
        row("feature", feature.key, "landed", count(feature.landed));
        row("feature", feature.key, "landed_percent", formatPercent(feature.landedPercent));
        row("feature", feature.key, "coins", formatCoins(feature.won));
        row("feature", feature.key, "return_percent", formatPercent(feature.returnPercent));
        row("feature", feature.key, "one_in_spins", formatBets(oneIn(feature.landedPercent)));
    }
    row("outside", "level_ups", "count", count(s.levelUps));
    row("outside", "level_up_rewards", "coins", formatCoins(s.levelUpRewards));
    row("outside", "level_up_rewards", "percent_of_stake", formatPercent(s.levelUpPercent));
    row("outside", "purchases", "count", count(s.purchases));
    row("outside", "purchases", "coins", formatCoins(s.purchased));
    row("outside", "gems_spent", "count", count(s.gemsSpent));
    if (s.fightPlayed) {
        row("fight", "won", "count", count(s.fightsWon));
        row("fight", "lost", "count", count(s.fightsLost));
        row("fight", "pool_lost", "coins", formatCoins(s.fightPoolLost));
        row("fight", "titan_hits", "count", count(s.titanHits));
        row("fight", "spin", "seconds", formatSeconds(s.spinSeconds));
        row("fight", "struck_spin", "seconds", formatSeconds(s.struckSpinSeconds));
        row("fight", "titan_interval", "seconds", formatSeconds(s.titanIntervalSeconds));
    }
    for (const SSimMeterRow& meter : s.meters) row("meter", meter.name, "coins", formatCoins(meter.coins));
    for (const SSimRate& rate : s.rates) {
        row("frequency", rate.key, "count", count(rate.count));
        row("frequency", rate.key, "percent", formatPercent(rate.percent));
    }
    if (s.freeSpinsShown) row("frequency", "free_spins_played", "count", count(s.freeSpinsPlayed));
    // No flag is tested here: an empty list simply adds no rows.
    for (const SSimCountRow& depth : s.cascadeDepths) {
        row("cascade_depth", depth.label, "spins", count(depth.spins));
        row("cascade_depth", depth.label, "percent", formatPercent(depth.percent));
    }
    for (const SSimCountRow& bucket : s.winBuckets) {
        row("win_bets", bucket.label, "spins", count(bucket.spins));
        row("win_bets", bucket.label, "percent", formatPercent(bucket.percent));
    }
    for (const SSimComboRow& combo : s.combinations) {
        row("combination", combo.key, "lines", count(combo.lines));
        row("combination", combo.key, "one_in_spins", formatBets(combo.oneInSpins));
        row("combination", combo.key, "percent_of_stake", formatPercent(combo.contributionPercent));
    }
    // The item is the bare length, "100" where the text report writes "100 spins", so a
    // spreadsheet can read it as a number.
    for (const SSimSessionRow& session : s.sessions) {
        const std::string item = std::to_string(session.length);
        row("session", item, "sessions", count(session.sessions));
        row("session", item, "return_percent", formatPercent(session.returnPercent));
        row("session", item, "return_sd_percent", formatPercent(session.returnSdPercent));
        row("session", item, "coins", formatCoins(session.coins));
        row("session", item, "coins_sd", formatCoins(session.coinsSd));
    }
}

using JsonWriter = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

// Writes a key and its array, so it must be called while an object is open and between two
// complete members. An array keeps the order of the rows, and an empty list gives an empty array.
void jsonCountRows(JsonWriter& json, const char* name, const std::vector<SSimCountRow>& rows)
{
    json.Key(name);
    json.StartArray();
    for (const SSimCountRow& row : rows) {
        json.StartObject();
        json.Key("label");
        json.String(row.label.c_str());
        json.Key("spins");
        json.Uint64(row.spins);
        json.Key("percent");
        json.Double(row.percent);
        json.EndObject();
    }
    json.EndArray();
}

// Builds the whole document in memory and prints it at the end. Each StartObject or StartArray
// needs its matching End in the right order, since the writer keeps track of the nesting and
// places commas and indentation by it.
void writeJson(std::FILE* out, const SSimSummary& s)
{
    rapidjson::StringBuffer buffer;
    JsonWriter json(buffer);
    // The value must be finite, as JSON has no spelling for NaN or infinity. It is not rounded:
    // 95.12345 stays so, where the text report shows 95.123.
    const auto number = [&json](const char* key, double value) {
        json.Key(key);
        json.Double(value);
    };
    // Uint64 keeps large counts exact and writes them as integers; through Double a 5 would become
    // 5.0.
    const auto count = [&json](const char* key, uint64_t value) {
        json.Key(key);
        json.Uint64(value);
    };
    json.StartObject();
    json.Key("run");
    json.StartObject();
    // Level, bet index and boost are signed and must not be negative here: the cast would turn -1
    // into 18446744073709551615.
    count("level", static_cast<uint64_t>(s.level));
    count("bet_index", static_cast<uint64_t>(s.betIndex));
    number("bet", s.bet);
    count("paid_spins", s.paidSpins);
    json.Key("seed");
    // The seed is written signed, so a negative one survives.
    json.Int64(s.seed);
    count("blocks", s.blocks);
    count("block_spins", s.blockSpins);
    json.Key("tables");
    json.String(s.tables.c_str());
    count("boost", static_cast<uint64_t>(s.boost));
    json.EndObject();
    json.Key("return");
    json.StartObject();
    number("percent", s.returnPercent);
    number("ci95_low_percent", s.returnLowPercent);
    number("ci95_high_percent", s.returnHighPercent);
    number("volatility_bets", s.volatility);
    number("hit_frequency_percent", s.hitPercent);
    number("biggest_win_bets", s.biggestWinInBets);
    number("theoretical_max_bets", s.theoreticalMaxBets);
    number("staked", s.staked);
    number("won", s.won);
    json.EndObject();
    json.Key("features");
    json.StartArray();
    // An array, so that the features keep the table's order; each carries its key for programs and
    // its label for display.
    for (const SSimFeatureRow& feature : s.features) {
        json.StartObject();
        json.Key("key");
        json.String(feature.key);
        json.Key("label");
        json.String(feature.label);
        count("landed", feature.landed);
        number("landed_percent", feature.landedPercent);
        number("coins", feature.won);
        number("return_percent", feature.returnPercent);
        number("one_in_spins", oneIn(feature.landedPercent));
        json.EndObject();
    }
    json.EndArray();
    json.Key("outside");
    json.StartObject();
    count("level_ups", s.levelUps);
    number("level_up_rewards", s.levelUpRewards);
    number("level_up_percent_of_stake", s.levelUpPercent);
    count("purchases", s.purchases);
    number("purchased", s.purchased);
    count("gems_spent", s.gemsSpent);
    json.EndObject();
    // Without a fight the "fight" member is absent, not null or empty.
    if (s.fightPlayed) {
        json.Key("fight");
        json.StartObject();
        count("won", s.fightsWon);
        count("lost", s.fightsLost);
        number("pool_lost", s.fightPoolLost);
        count("titan_hits", s.titanHits);
        number("spin_seconds", s.spinSeconds);
        number("struck_spin_seconds", s.struckSpinSeconds);
        number("titan_interval_seconds", s.titanIntervalSeconds);
        json.EndObject();
    }
    json.Key("meters");
    json.StartObject();
    // Meter names serve as member names here, so two meters must not share one.
    for (const SSimMeterRow& meter : s.meters) number(meter.name, meter.coins);
    json.EndObject();
    json.Key("frequencies");
    json.StartObject();
    for (const SSimRate& rate : s.rates) {
        json.Key(rate.key);
        json.StartObject();
        count("count", rate.count);
        number("percent", rate.percent);
        json.EndObject();
    }
    // A plain number among members that are objects of count and percent; code that walks
    // "frequencies" has to expect both. It must come before the EndObject that closes them.
    if (s.freeSpinsShown) count("free_spins_played", s.freeSpinsPlayed);
    json.EndObject();
    // On a level without cascades the member is left out; the win buckets are always written.
    if (s.falling) jsonCountRows(json, "cascade_depths", s.cascadeDepths);
    jsonCountRows(json, "win_buckets_bets", s.winBuckets);
    json.Key("combinations");
    json.StartArray();
    for (const SSimComboRow& combo : s.combinations) {
        json.StartObject();
        json.Key("key");
        json.String(combo.key.c_str());
        count("lines", combo.lines);
        number("one_in_spins", combo.oneInSpins);
        number("percent_of_stake", combo.contributionPercent);
        json.EndObject();
    }
    json.EndArray();
    json.Key("sessions");
    json.StartArray();
    for (const SSimSessionRow& session : s.sessions) {
        json.StartObject();
        // "spins" is the length of a session, "sessions" how many of that length were measured.
        count("spins", session.length);
        count("sessions", session.sessions);
        number("return_percent", session.returnPercent);
        number("return_sd_percent", session.returnSdPercent);
        number("coins", session.coins);
        number("coins_sd", session.coinsSd);
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    // GetString ends the text with a zero, as %s needs. The document is passed as an argument, not
    // as the format, because its strings may hold percent signs.
    std::fprintf(out, "%s\n", buffer.GetString());
}

// Backs the four formatters below. The format must hold exactly one floating-point conversion,
// since one double is passed. At most 63 characters fit; snprintf cuts the rest and still ends the
// text.
std::string formatted(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

// Rounds to a whole number with no exponent and no thousands separators: 1234567.6 gives 1234568.
std::string formatCoins(double coins)
{
    return formatted("%.0f", coins);
}

// Expects a value already in percent, not a fraction: 95.12345 gives 95.123. The callers that want
// a percent sign add it themselves.
std::string formatPercent(double percent)
{
    return formatted("%.3f", percent);
}

// Also spells the "1 in N spins" figures, so changing the decimals here changes those columns too.
std::string formatBets(double bets)
{
    return formatted("%.3f", bets);
}

// Two decimals: 2.5 gives 2.50.
std::string formatSeconds(double seconds)
{
    return formatted("%.2f", seconds);
}

// There is no default case, so a compiler can warn when a new format is added to the enum without
// a writer here.
void writeSimReport(std::FILE* out, const SSimSummary& summary, ESimFormat format)
{
    switch (format) {
    case ESimFormat::Text: writeText(out, summary); break;
    case ESimFormat::Csv: writeCsv(out, summary); break;
    case ESimFormat::Json: writeJson(out, summary); break;
    }
}
