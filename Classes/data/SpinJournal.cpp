// Spin records: their JSON body, the stake transaction and the decisions of each spin.
#include "data/SpinJournal.h"

#include "base/RQJson.h"
#include "data/DataCenter.h"
#include "data/ProfileValues.h"
#include "slot/SlotPayout.h"

#include "engine/base/Clock.h"
#include "engine/store/SettingsStore.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Carries each spin through its life as a JSON record: open appends the record, decide adds or
// replaces a step, markPaid moves the paid count, and each change rewrites the whole body through
// save. The member `entry` is the spin under way, while roundId and roundStake remember the paid
// spin once its free spins have taken over `entry`. Reading goes the other way: recent fetches
// stored records and decode rejects a body with missing, mistyped or out-of-range fields. The
// note, decide and mark calls need an opened spin and do nothing while the entry's id is 0.
constexpr int kBodyVersion = 1;
constexpr int kMinRows = 3;
constexpr int kMaxRows = 4;
constexpr int kMinCols = 3;
constexpr double kMostCoins = 1e15;

eng::SettingsStore& store()
{
    return eng::SettingsStore::current();
}

// The generator's 48-bit state as twelve hex digits, read without moving it.
std::string generatorState()
{
    unsigned short probe[3] = {0, 0, 0};
    // seed48 installs the probe and returns a pointer to a static buffer holding the previous
    // state. The three words must be copied out before the second seed48 call, which reuses that
    // buffer while it puts the state back.
    unsigned short* current = seed48(probe);
    unsigned short saved[3] = {current[0], current[1], current[2]};
    seed48(saved);
    char text[16];
    // The highest word comes first, so the words 330e, 0001, 0000 (low to high) read
    // "00000001330e".
    std::snprintf(text, sizeof text, "%04x%04x%04x", saved[2], saved[1], saved[0]);
    return text;
}

std::string gridText(const SSpinStep& step)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    const int cells = step.rows * step.cols;
    // One hex digit per cell, so a symbol 11 becomes 'b' and a 3 x 5 grid gives 15 characters. The
    // mask keeps the index inside kDigits.
    for (int i = 0; i < cells; ++i) text += kDigits[step.grid[static_cast<size_t>(i)] & 0x0f];
    return text;
}

bool readGrid(const std::string& text, SSpinStep& step)
{
    // The caller must have set and bounded rows and cols already: this length check against their
    // product is what limits the writes into the grid below.
    if (static_cast<int>(text.size()) != step.rows * step.cols) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const int value = c >= '0' && c <= '9' ? c - '0' : (c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1);
        if (value < 0 || value > kSymbolBonus) return false;
        step.grid[i] = static_cast<uint8_t>(value);
    }
    return true;
}

// The range test keeps coins within what a double holds exactly to the whole coin, and refuses
// negative amounts.
bool validCoins(double coins)
{
    return std::isfinite(coins) && coins >= 0.0 && coins <= kMostCoins;
}

template <class Writer>
void writeStep(Writer& writer, const SSpinStep& step)
{
    writer.StartObject();
    writer.Key("rows");
    writer.Int(step.rows);
    writer.Key("cols");
    writer.Int(step.cols);
    writer.Key("grid");
    const std::string grid = gridText(step);
    writer.String(grid.c_str(), static_cast<rapidjson::SizeType>(grid.size()));
    writer.Key("lines");
    writer.StartArray();
    for (const Str_SlotResult& line : step.lines) {
        // A line is a bare array in the order line, symbol, count, such as [4,7,3]. readStep takes
        // the numbers by position, so both must change together.
        writer.StartArray();
        writer.Int(line.lineId);
        writer.Int(line.picId);
        writer.Int(line.count);
        writer.EndArray();
    }
    writer.EndArray();
    writer.Key("win");
    writer.Double(step.win);
    writer.EndObject();
}

bool readStep(const rapidjson::Value& value, SSpinStep& step)
{
    const rapidjson::Value* rows = RQJson::memberOf(value, "rows");
    const rapidjson::Value* cols = RQJson::memberOf(value, "cols");
    const rapidjson::Value* grid = RQJson::memberOf(value, "grid");
    const rapidjson::Value* lines = RQJson::memberOf(value, "lines");
    const rapidjson::Value* win = RQJson::memberOf(value, "win");
    // Presence and type are settled for all five members before any value is taken, because
    // rapidjson's getters assert on a wrong type.
    if (!rows || !rows->IsInt() || !cols || !cols->IsInt() || !grid || !grid->IsString() || !lines ||
        !lines->IsArray() || !win || !win->IsNumber())
        return false;
    step.rows = rows->GetInt();
    step.cols = cols->GetInt();
    // Must come before readGrid, which trusts these dimensions for its length check.
    if (step.rows < kMinRows || step.rows > kMaxRows || step.cols < kMinCols || step.cols > kReelCount) return false;
    if (!readGrid(std::string(grid->GetString(), grid->GetStringLength()), step)) return false;
    for (const auto& line : lines->GetArray()) {
        if (!line.IsArray() || line.Size() != 3 || !line[0].IsInt() || !line[1].IsInt() || !line[2].IsInt()) return false;
        const int lineId = line[0].GetInt();
        const int picId = line[1].GetInt();
        const int count = line[2].GetInt();
        // Checked while still ints: a count of 259 is refused here, where the cast to uint8_t
        // below would turn it into 3.
        if (lineId < 0 || lineId >= kMaxLines || picId < 1 || picId > kSymbolBonus || count < 2 || count > kReelCount)
            return false;
        // The struct takes the symbol first, whereas the stored array has the line first.
        step.lines.push_back(Str_SlotResult{static_cast<uint8_t>(picId), static_cast<uint8_t>(lineId),
                                            static_cast<uint8_t>(count)});
    }
    if (!validCoins(win->GetDouble())) return false;
    step.win = win->GetDouble();
    return true;
}

// Writes every field of the spin but its id, which belongs to the stored record and which decode
// takes from there. A field added here needs its counterpart in decode, with a default if older
// records are still to be read.
std::string encode(const SSpinEntry& spin)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("v");
    writer.Int(kBodyVersion);
    writer.Key("level");
    writer.Int(spin.level);
    writer.Key("bet");
    writer.Double(spin.bet);
    writer.Key("boost");
    writer.Int(spin.boost);
    writer.Key("gems");
    writer.Int(spin.gems);
    writer.Key("lines");
    writer.Int(spin.lineCount);
    writer.Key("use");
    writer.String(spin.freeSpin ? "free" : "coins");
    writer.Key("holder");
    writer.Int64(spin.holder);
    writer.Key("time");
    writer.Int64(spin.time);
    writer.Key("rng");
    writer.String(spin.rng.c_str(), static_cast<rapidjson::SizeType>(spin.rng.size()));
    writer.Key("paid");
    writer.Int(spin.paidSteps);
    writer.Key("refunded");
    writer.Bool(spin.refunded);
    writer.Key("recovered");
    writer.Bool(spin.recovered);
    writer.Key("steps");
    writer.StartArray();
    for (const SSpinStep& step : spin.steps) writeStep(writer, step);
    writer.EndArray();
    writer.EndObject();
    return buffer.GetString();
}

// Accepts whole JSON numbers only and leaves `out` untouched on failure. The value stays 64 bits
// wide so that callers can check its range before narrowing it.
bool readInt(const rapidjson::Value& body, const char* name, long long& out)
{
    const rapidjson::Value* member = RQJson::memberOf(body, name);
    if (!member || !member->IsInt64()) return false;
    out = member->GetInt64();
    return true;
}

} // namespace

double SSpinEntry::decidedWin() const
{
    double sum = 0.0;
    for (const SSpinStep& step : steps) sum += step.win;
    return sum;
}

// Starts at the first uncredited step: with wins of 40, 100 and 60 and one step paid, the result
// is 160. It needs paidSteps to be from 0 to the number of steps, which decode enforces.
double SSpinEntry::unpaidWin() const
{
    double sum = 0.0;
    for (size_t i = static_cast<size_t>(paidSteps); i < steps.size(); ++i) sum += steps[i].win;
    return sum;
}

// Fills `spin` as it goes, so after a false result it may be half written and must be thrown away,
// as recent does.
bool SpinJournal::decode(const eng::StoredRecord& record, SSpinEntry& spin)
{
    if (record.kind != kKind) return false;
    rapidjson::Document body;
    body.Parse(record.body.c_str(), record.body.size());
    if (body.HasParseError() || !body.IsObject()) return false;
    long long version = 0, level = 0, boost = 0, lines = 0, paid = 0;
    // The version is compared first, and the short circuit stops there for any other layout.
    if (!readInt(body, "v", version) || version != kBodyVersion || !readInt(body, "level", level) ||
        !readInt(body, "boost", boost) || !readInt(body, "lines", lines) || !readInt(body, "holder", spin.holder) ||
        !readInt(body, "time", spin.time) || !readInt(body, "paid", paid))
        return false;
    if (level < LevelData::kFirstLevel || level > LevelData::kLastLevel || boost < 1 || boost > 5 || lines < 0 ||
        lines > kMaxLines || spin.holder < 0)
        return false;
    // Records written before boosts cost gems have no "gems": they cost none.
    long long gems = 0;
    // Only a missing member defaults to 0; one that is present but malformed or out of range makes
    // the whole record damaged.
    if (RQJson::memberOf(body, "gems") && (!readInt(body, "gems", gems) || gems < 0 || gems > 5)) return false;
    const rapidjson::Value* bet = RQJson::memberOf(body, "bet");
    const rapidjson::Value* use = RQJson::memberOf(body, "use");
    const rapidjson::Value* rng = RQJson::memberOf(body, "rng");
    const rapidjson::Value* refunded = RQJson::memberOf(body, "refunded");
    const rapidjson::Value* recovered = RQJson::memberOf(body, "recovered");
    const rapidjson::Value* steps = RQJson::memberOf(body, "steps");
    if (!bet || !bet->IsNumber() || !validCoins(bet->GetDouble()) || !use || !use->IsString() || !rng ||
        !rng->IsString() || !refunded || !refunded->IsBool() || !recovered || !recovered->IsBool() || !steps ||
        !steps->IsArray())
        return false;
    const std::string useText = use->GetString();
    if (useText != "free" && useText != "coins") return false;
    spin.id = record.id;
    spin.level = static_cast<int>(level);
    spin.bet = ProfileValues::recordCoins(record.kind, record.id, "its bet", bet->GetDouble());
    spin.boost = static_cast<int>(boost);
    spin.gems = static_cast<int>(gems);
    spin.lineCount = static_cast<int>(lines);
    spin.freeSpin = useText == "free";
    spin.rng = rng->GetString();
    spin.refunded = refunded->GetBool();
    spin.recovered = recovered->GetBool();
    // Without this, decoding into a spin that already holds steps would append to them.
    spin.steps.clear();
    for (const auto& value : steps->GetArray()) {
        SSpinStep step;
        if (!readStep(value, step)) return false;
        step.win = ProfileValues::recordCoins(record.kind, record.id, "a step's win", step.win);
        spin.steps.push_back(std::move(step));
    }
    // Can only be checked once the steps are read, since their number is the upper bound: 2 paid
    // of 1 step is refused.
    if (paid < 0 || paid > static_cast<long long>(spin.steps.size())) return false;
    spin.paidSteps = static_cast<int>(paid);
    return true;
}

void SpinJournal::save(const SSpinEntry& spin)
{
    // A spin without a record has nothing to rewrite. The settled state is worked out afresh on
    // each save and handed to the store beside the body.
    if (spin.id != 0) store().updateRecord(spin.id, encode(spin), spin.isSettled());
}

void SpinJournal::open(double bet, bool freeSpin, long long holder)
{
    const LevelData* level = DataCenter::getInst()->getLevelData();
    // A free spin of the round takes the paid spin's place here; the round keeps its record.
    if (roundId != 0 && entry.id == roundId) roundStake = entry;
    // Clears the previous spin's steps, marks and id. Once a free spin sits here its id differs
    // from roundId, so the next free spin no longer overwrites roundStake.
    entry = SSpinEntry{};
    entry.level = level->getCurLevel();
    entry.bet = bet;
    // An inactive boost is stored as 1, the lowest value decode accepts.
    entry.boost = SlotPayout::isActiveBoost(level->getBoost()) ? level->getBoost() : 1;
    entry.lineCount = level->getLineNumber();
    entry.freeSpin = freeSpin;
    entry.holder = holder;
    entry.time = static_cast<long long>(eng::Clock::now());
    entry.rng = generatorState();
    // Trimming to one less than the limit leaves room for the record appended next: 49 kept and 1
    // added make 50.
    store().trimRecords(kKind, kKeptSpins - 1);
    entry.id = store().appendRecord(kKind, encode(entry));
}

bool SpinJournal::stake(double bet, long long holder)
{
    {
        // The inner block ends this transaction before the listeners are called. A refused stake
        // returns before open, so the previous entry stays as it was.
        eng::SettingsStore::Transaction together;
        if (!DataCenter::getInst()->getUserInfo()->addCoins(-bet, ECoinSource::Stake)) return false;
        open(bet, false, holder);
    }
    // A round left open (its screen went mid-spin) is dropped unheard.
    roundId = entry.id;
    // Must follow open, which may just have copied the previous round's spin here.
    roundStake = SSpinEntry{};
    // A copy, so a listener may add or remove itself during the call without upsetting the loop.
    const std::vector<ISpinListener*> hearing = listeners;
    for (ISpinListener* listener : hearing) listener->onSpinStaked(entry);
    return true;
}

void SpinJournal::takeFreeSpin(long long holder)
{
    // No coin is taken, but the level's current bet is recorded because decide prices the grid
    // with it. roundId is left alone, so the free spin belongs to the round already open.
    open(DataCenter::getInst()->getLevelData()->getBet(), true, holder);
}

void SpinJournal::noteBoost(int boost, int gems)
{
    if (entry.id == 0) return;
    entry.boost = SlotPayout::isActiveBoost(boost) ? boost : 1;
    entry.gems = gems;
    save(entry);
}

void SpinJournal::noteHolder(long long holder)
{
    if (entry.id == 0 || entry.holder == holder) return;
    entry.holder = holder;
    save(entry);
}

void SpinJournal::decide()
{
    if (entry.id == 0) return;
    SlotMachineData* slot = DataCenter::getInst()->getSlotMachineData();
    SSpinStep step;
    step.rows = slot->getRows();
    step.cols = slot->getCols();
    const int cells = step.rows * step.cols;
    // Guards the copy below against dimensions that are empty or larger than the step's grid; the
    // record then stays as it was.
    if (cells <= 0 || cells > kGridCells) return;
    std::memcpy(step.grid.data(), slot->getSlotsArray(), static_cast<size_t>(cells));
    step.lines = slot->getResult();
    bool fiveOfAKind = false;
    for (const Str_SlotResult& line : step.lines) fiveOfAKind = fiveOfAKind || line.count == kReelCount;
    // Priced before the step is moved into the entry, since the move empties its lines.
    step.win = SlotPayout::settle(SlotPayout::sumMultipliers(DataCenter::getInst()->getSlotLevel(), step.lines), fiveOfAKind, entry.bet, entry.lineCount,
                                  entry.boost)
                   .win;
    // An unpaid last step means this is a new version of the same grid. The first decide appends
    // (0 steps, 0 paid), a re-roll replaces (1 step, 0 paid), and after markPaid a cascade appends
    // (1 step, 1 paid).
    if (static_cast<int>(entry.steps.size()) > entry.paidSteps) {
        entry.steps.back() = std::move(step);
    } else {
        entry.steps.push_back(std::move(step));
    }
    save(entry);
}

void SpinJournal::markPaid()
{
    // Equal counts cover both a repeated call and a spin with nothing decided yet, and save a
    // needless write.
    if (entry.id == 0 || entry.paidSteps == static_cast<int>(entry.steps.size())) return;
    entry.paidSteps = static_cast<int>(entry.steps.size());
    save(entry);
}

void SpinJournal::closeRound()
{
    if (roundId == 0) return;
    // Copied before roundId is cleared, because roundSpin uses roundId to choose between `entry`
    // and roundStake. With the round already closed when listeners run, a nested closeRound
    // returns at once.
    const SSpinEntry settled = roundSpin();
    roundId = 0;
    roundStake = SSpinEntry{};
    const std::vector<ISpinListener*> hearing = listeners;
    for (ISpinListener* listener : hearing) listener->onSpinSettled(settled);
}

void SpinJournal::addListener(ISpinListener* listener)
{
    if (listener && std::find(listeners.begin(), listeners.end(), listener) == listeners.end()) listeners.push_back(listener);
}

void SpinJournal::removeListener(ISpinListener* listener)
{
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

// Touches only memory; the records in the store remain.
void SpinJournal::reset()
{
    entry = SSpinEntry{};
    roundId = 0;
    roundStake = SSpinEntry{};
}

std::vector<SSpinEntry> SpinJournal::recent(int count)
{
    std::vector<SSpinEntry> spins;
    for (const eng::StoredRecord& record : store().latestRecords(kKind, count)) {
        SSpinEntry spin;
        // Damaged records are not made up for by older ones, so fewer than `count` spins may come
        // back.
        if (decode(record, spin)) spins.push_back(std::move(spin));
    }
    return spins;
}
