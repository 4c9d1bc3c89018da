// The door of incoming host messages and their handlers.
#include "core/JavaMessages.h"

#include "base/EventsManager.h"
#include "base/PlayCounters.h"
#include "core/GameLock.h"
#include "core/NeedTjDecision.h"
#include "data/CreditedPurchases.h"
#include "data/DataCenter.h"

#include "engine/base/Log.h"
#include "engine/store/SettingsStore.h"
#include "engine/time/App.h"

#include <optional>

namespace {

// Parsed without recursion: no nesting depth can exhaust the stack.
constexpr unsigned kParseFlags = rapidjson::kParseIterativeFlag;
// How much of a message the log shows.
constexpr size_t kLoggedBytes = 512;

// The message as one log line: control bytes escaped (a message cannot forge further log
// lines, which the players and host tests read), and cut when long.
std::string loggable(std::string_view text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string line;
    for (size_t i = 0; i < text.size() && i < kLoggedBytes; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7f) {
            line += "\\x";
            line += kHex[byte >> 4];
            line += kHex[byte & 0xf];
        } else {
            line += static_cast<char>(byte);
        }
    }
    if (text.size() > kLoggedBytes) line += "... (" + std::to_string(text.size()) + " bytes)";
    return line;
}

UserInfo* user()
{
    return DataCenter::getInst()->getUserInfo();
}

// The whole positive amount in `member` that keeps `balance` within the profile's limit, or
// none (logged) when the member is missing, not a JSON integer, not positive or too large.
std::optional<int> creditAmount(const rapidjson::Value& message, const char* member, double balance)
{
    const rapidjson::Value* found = RQJson::memberOf(message, member);
    if (!found || !found->IsInt()) {
        eng::logMessage(eng::LogLevel::Warning, "refused a credit: \"%s\" is missing or not a whole number", member);
        return std::nullopt;
    }
    const int amount = found->GetInt();
    if (amount <= 0) {
        eng::logMessage(eng::LogLevel::Warning, "refused a credit of %d %s: not positive", amount, member);
        return std::nullopt;
    }
    // A purchase the limit cannot hold whole is refused: the profile would cap it, and the
    // player would pay for coins never credited.
    if (!UserInfo::fitsUnderLimit(balance, amount)) {
        eng::logMessage(eng::LogLevel::Warning, "refused a credit of %d %s: the balance would pass %.0f", amount, member,
                        UserInfo::kBalanceLimit);
        return std::nullopt;
    }
    return amount;
}

// The member naming the purchase a credit pays for.
constexpr const char* kPurchaseIdMember = "purchase_id";

// What a credit says of its purchase: no id (a host that names none), an id, or an id
// that is not one (refused).
struct SPurchase {
    bool valid = true;
    std::string_view id; ///< empty: the credit names no purchase
};

SPurchase purchaseOf(const rapidjson::Value& message)
{
    const rapidjson::Value* found = RQJson::memberOf(message, kPurchaseIdMember);
    if (!found) return {};
    if (!found->IsString()) {
        eng::logMessage(eng::LogLevel::Warning, "refused a credit: \"%s\" is not a string", kPurchaseIdMember);
        return {false, {}};
    }
    const std::string_view id(found->GetString(), found->GetStringLength());
    if (!CreditedPurchases::isValidId(id)) {
        eng::logMessage(eng::LogLevel::Warning,
                        "refused a credit: \"%s\" is not 1 to %zu letters, digits and \"._-:+/=\" (%zu bytes)",
                        kPurchaseIdMember, CreditedPurchases::kLongestId, id.size());
        return {false, {}};
    }
    return {true, id};
}

// One kind of purchase the host credits: coins or gems.
struct SCredit {
    const char* member;                 ///< the amount's member, "coins" or "gems"
    double (UserInfo::*balance)() const; ///< the balance it adds to
    bool (*apply)(double amount);        ///< credits the profile; false when refused
    const char* succeeded;              ///< the event of a credited purchase
};

const SCredit kCoinCredit{"coins", &UserInfo::getCoins,
                          [](double amount) { return user()->addCoins(amount, ECoinSource::Reward, ECoinMeter::Purchases); },
                          "buy_coins_successed"};
const SCredit kGemCredit{"gems", &UserInfo::getGems, [](double amount) { return user()->addGems(amount); },
                         "buy_gems_successed"};

// Credits the amount of `message`. A purchase credited before (by its id) is answered as
// a success and not credited again.
void credit(const SCredit& kind, const rapidjson::Value& message)
{
    const SPurchase purchase = purchaseOf(message);
    if (!purchase.valid) return;
    const std::string id(purchase.id); // the id's characters are checked: safe to log
    if (!id.empty() && CreditedPurchases::wasCredited(id)) {
        ENG_LOG("purchase %s was credited before: not again", id.c_str());
        return;
    }
    const std::optional<int> amount = creditAmount(message, kind.member, (user()->*kind.balance)());
    if (!amount) return;
    ENG_LOG("add %s %d", kind.member, *amount);
    {
        // The credit, its purchase id and the ads flag that the purchase turns off land
        // together.
        eng::SettingsStore::Transaction together;
        if (!kind.apply(*amount)) return;
        if (!id.empty()) CreditedPurchases::remember(id, kind.member, *amount);
        PlayCounters::getInst()->note(EPlayedFeature::Purchases);
        CEventsManager::getInst()->dispatchEvent(kind.succeeded);
    }
    if (!id.empty()) ENG_LOG("purchase %s credited", id.c_str());
}

void needAds(const rapidjson::Value&, RQJson& reply)
{
    reply.AddMember("need_show", user()->getNeedShowAds());
}

void addCoins(const rapidjson::Value& message, RQJson&)
{
    credit(kCoinCredit, message);
}

void addGems(const rapidjson::Value& message, RQJson&)
{
    credit(kGemCredit, message);
}

void needTj(const rapidjson::Value&, RQJson& reply)
{
    static NeedTjDecision decision;
    reply.AddMember("need", decision.need());
}

struct SJavaHandler {
    const char* type;
    void (*handle)(const rapidjson::Value& message, RQJson& reply);
};

constexpr SJavaHandler kHandlers[] = {
    {"need_ads", needAds},
    {"add_coins", addCoins},
    {"add_gems", addGems},
    {"need_tj", needTj},
};

std::string refusedReply()
{
    RQJson reply;
    reply.AddMember("ret", false);
    return reply.write();
}

} // namespace

void onJavaMessage(rapidjson::Document& message, RQJson& reply)
{
    reply.AddMember("ret", false);
    const rapidjson::Value* type = RQJson::memberOf(message, "msg_type");
    if (!type || !type->IsString()) {
        eng::logMessage(eng::LogLevel::Warning, "host message without a string \"msg_type\"");
        return;
    }
    // Whole-string comparison: a type with an embedded NUL is not a known type.
    const std::string_view name(type->GetString(), type->GetStringLength());
    for (const SJavaHandler& handler : kHandlers) {
        if (name == handler.type) {
            handler.handle(message, reply);
            return;
        }
    }
    ENG_LOG("can't find handler %s", loggable(name).c_str());
}

std::string callNativeMessage(std::string_view text)
{
    std::scoped_lock lock(gameLock());
    ENG_LOG("%s", loggable(text).c_str());
    if (!eng::App::instance()) {
        eng::logMessage(eng::LogLevel::Warning, "host message before the game started: not handled");
        return refusedReply();
    }
    rapidjson::Document message;
    message.Parse<kParseFlags>(text.data(), text.size());
    if (message.HasParseError()) {
        eng::logMessage(eng::LogLevel::Warning, "host message is not JSON (error %d at byte %zu)",
                        static_cast<int>(message.GetParseError()), message.GetErrorOffset());
        return refusedReply();
    }
    RQJson reply;
    onJavaMessage(message, reply);
    return reply.write();
}
