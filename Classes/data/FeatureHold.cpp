// Feature records in the profile's journal: their JSON body and their life cycle.
#include "data/FeatureHold.h"

#include "base/RQJson.h"
#include "data/DataCenter.h"
#include "data/LevelData.h"
#include "data/ProfileValues.h"
#include "data/SpinSettlement.h"

#include "engine/base/Log.h"
#include "engine/store/SettingsStore.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <array>
#include <cmath>
#include <cstring>

namespace {

struct HoldKind {
    const char* kind;
    EHoldRecovery recovery;
};

// A game the player steers (spins, chests, balls) waits for the player; one whose result
// was already reached (the double-up's multiplier, the wheel's prize) is paid.
constexpr std::array<HoldKind, 6> kKinds = {{
    {FeatureHold::kFreeSpins, EHoldRecovery::ResumeOnVisit},
    {FeatureHold::kFight, EHoldRecovery::ResumeOnVisit},
    {FeatureHold::kDig, EHoldRecovery::ResumeOnVisit},
    {FeatureHold::kBall, EHoldRecovery::ResumeOnVisit},
    {FeatureHold::kDoubleUp, EHoldRecovery::PayAtStart},
    {FeatureHold::kWheel, EHoldRecovery::PayAtStart},
}};

eng::SettingsStore& store()
{
    return eng::SettingsStore::current();
}

// The upper limit stays below 2^53 (about 9.007e15), up to which a double holds every whole number
// exactly.
bool validHeld(double held)
{
    return std::isfinite(held) && held >= 0.0 && held <= 1e15;
}

} // namespace

// Compares the text of the kind, not its address. The empty answer for an unlisted kind is also
// how decode turns away other journal records, such as purchases, so a new feature game needs its
// row in kKinds.
std::optional<EHoldRecovery> FeatureHold::recoveryOf(const std::string& kind)
{
    for (const HoldKind& known : kKinds) {
        if (kind == known.kind) return known.recovery;
    }
    return std::nullopt;
}

std::string FeatureHold::encode(const SFeatureHold& hold)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("level");
    writer.Int(hold.level);
    writer.Key("held");
    writer.Double(hold.held);
    writer.Key("state");
    // The state is nested as ready-made JSON, giving a body like
    // {"level":3,"held":250.0,"state":{}}. RawValue does not check the text, so toJson must return
    // one complete object. The id and kind are not in the body; decode takes them from the record
    // itself.
    const std::string state = hold.state.toJson();
    writer.RawValue(state.c_str(), state.size(), rapidjson::kObjectType);
    writer.EndObject();
    return buffer.GetString();
}

bool FeatureHold::decode(const eng::StoredRecord& record, SFeatureHold& hold)
{
    if (!recoveryOf(record.kind)) return false;
    rapidjson::Document body;
    body.Parse(record.body.c_str(), record.body.size());
    if (body.HasParseError() || !body.IsObject()) return false;
    const rapidjson::Value* level = RQJson::memberOf(body, "level");
    const rapidjson::Value* held = RQJson::memberOf(body, "held");
    const rapidjson::Value* state = RQJson::memberOf(body, "state");
    // A held value written without a decimal point is accepted too, since IsNumber covers integers
    // as well as doubles. Every check up to the held range runs before the first write to hold, so
    // a record refused by them leaves the caller's hold as it was.
    if (!level || !level->IsInt() || !held || !held->IsNumber() || !state || !state->IsObject()) return false;
    if (level->GetInt() < LevelData::kFirstLevel || level->GetInt() > LevelData::kLastLevel) return false;
    if (!validHeld(held->GetDouble())) return false;
    hold.id = record.id;
    hold.kind = record.kind;
    hold.level = level->GetInt();
    hold.held = ProfileValues::recordCoins(record.kind, record.id, "its held coins", held->GetDouble());
    return hold.state.fromJson(RQJson::write(*state));
}

SFeatureHold FeatureHold::open(const char* kind, int level, double held, const FeatureState& state)
{
    SFeatureHold hold;
    hold.kind = kind;
    hold.level = level;
    hold.held = held;
    hold.state = state;
    // Trimming and appending share one transaction. No search is made for an earlier open record
    // of the same kind and level; findOpen settles that by taking the newest.
    eng::SettingsStore::Transaction together;
    store().trimRecords(kind, kKeptClosed);
    hold.id = store().appendRecord(kind, encode(hold));
    return hold;
}

void FeatureHold::save(const SFeatureHold& hold)
{
    if (hold.id != 0) store().updateRecord(hold.id, encode(hold), false);
}

void FeatureHold::close(SFeatureHold& hold)
{
    if (hold.id != 0) store().updateRecord(hold.id, encode(hold), true);
    // With the id at 0, a later save or close on this hold does nothing. Otherwise a late save,
    // which passes false, would mark the closed record open again.
    hold.id = 0;
}

bool FeatureHold::payOut(SFeatureHold& hold)
{
    // Payment and closing belong together: coins paid with the record left open would be paid
    // again after a restart. A refused payment returns before close, so the hold keeps its id and
    // coins. A hold of 0 coins skips the payment and is just closed.
    eng::SettingsStore::Transaction together;
    const double coins = hold.held;
    if (coins > 0.0 && !SpinSettlement::payFeature(coins)) return false;
    close(hold);
    return true;
}

std::optional<SFeatureHold> FeatureHold::findOpen(const char* kind, int level)
{
    const std::vector<eng::StoredRecord> open = store().openRecords();
    // Walks backwards because the newest record is wanted, which relies on openRecords listing the
    // oldest first.
    for (auto record = open.rbegin(); record != open.rend(); ++record) {
        if (record->kind != kind) continue;
        SFeatureHold hold;
        if (!decode(*record, hold)) {
            eng::logMessage(eng::LogLevel::Error, "journal: %s record %lld cannot be read; kept and skipped", kind,
                            record->id);
            // An unreadable record does not end the search; an older readable one of the same kind
            // can still be returned.
            continue;
        }
        if (level == 0 || hold.level == level) return hold;
    }
    return std::nullopt;
}

bool FeatureHold::addHeld(long long id, double coins)
{
    // Works on the stored record, not on a game's own SFeatureHold. A game holding a copy must add
    // the coins to it as well, because its next save writes that copy's held value over this one.
    for (const eng::StoredRecord& record : store().openRecords()) {
        if (record.id != id) continue;
        SFeatureHold hold;
        if (!decode(record, hold)) return false;
        hold.held += coins;
        save(hold);
        return true;
    }
    return false;
}
