// Credited purchase ids as records of the profile's journal.
#include "data/CreditedPurchases.h"

#include "base/RQJson.h"

#include "engine/base/Log.h"
#include "engine/store/SettingsStore.h"

#include <string>

namespace {

eng::SettingsStore& store()
{
    return eng::SettingsStore::current();
}

bool isIdCharacter(char c)
{
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    const bool digit = c >= '0' && c <= '9';
    return letter || digit || std::string_view("._-:+/=").find(c) != std::string_view::npos;
}

// The id a record holds; empty when its body cannot be read.
std::string_view idOf(const rapidjson::Document& body)
{
    const rapidjson::Value* id = body.IsObject() ? RQJson::memberOf(body, "id") : nullptr;
    if (!id || !id->IsString()) return {};
    return {id->GetString(), id->GetStringLength()};
}

} // namespace

bool CreditedPurchases::isValidId(std::string_view id)
{
    if (id.empty() || id.size() > kLongestId) return false;
    for (char c : id) {
        if (!isIdCharacter(c)) return false;
    }
    return true;
}

bool CreditedPurchases::wasCredited(std::string_view id)
{
    for (const eng::StoredRecord& record : store().latestRecords(kKind, kKept)) {
        rapidjson::Document body;
        body.Parse(record.body.c_str(), record.body.size());
        if (body.HasParseError() || idOf(body).empty()) {
            eng::logMessage(eng::LogLevel::Error, "journal: purchase record %lld cannot be read; skipped", record.id);
            continue;
        }
        if (idOf(body) == id) return true;
    }
    return false;
}

void CreditedPurchases::remember(std::string_view id, const char* member, int amount)
{
    const std::string text(id);
    RQJson body;
    body.AddMember("id", text.c_str()).AddMember(member, amount);
    eng::SettingsStore::Transaction together;
    store().trimRecords(kKind, kKept - 1);
    const long long record = store().appendRecord(kKind, body.write());
    // Settled at once: an open record is a game to settle at the next start, and a
    // purchase has nothing left to settle.
    store().updateRecord(record, body.write(), true);
}
