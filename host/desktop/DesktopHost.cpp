// The in-process host's answers, its message log and its store.
#include "DesktopHost.h"

#include "base/RQJson.h"
#include "core/JavaMessages.h"
#include "StoreCatalogue.h"

#include "engine/base/Log.h"
#include "engine/host/JavaHost.h"

#include <memory>

namespace {

std::string stringMember(const rapidjson::Document& message, const char* name)
{
    const rapidjson::Value* value = RQJson::memberOf(message, name);
    return value && value->IsString() ? std::string(value->GetString(), value->GetStringLength()) : std::string();
}

std::string installedReply(bool has)
{
    RQJson reply;
    reply.AddMember("has", has);
    return reply.write();
}

} // namespace

DesktopHost::~DesktopHost()
{
    if (installed_) eng::JavaHost::instance().setBackend(nullptr);
}

void DesktopHost::install()
{
    auto backend = std::make_unique<eng::InProcessJavaBackend>();
    backend->addMethod(kClassName, kMethodName, kSignature,
                       [this](const std::string& message) { return onNativeMessage(message); });
    eng::JavaHost::instance().setBackend(std::move(backend));
    installed_ = true;
}

void DesktopHost::setInstalledApps(std::vector<std::string> packages)
{
    installedApps_ = std::set<std::string>(packages.begin(), packages.end());
}

std::optional<std::string> DesktopHost::onNativeMessage(const std::string& message)
{
    rapidjson::Document parsed;
    parsed.Parse<rapidjson::kParseIterativeFlag>(message.c_str(), message.size());
    if (parsed.HasParseError()) parsed.SetNull();
    const std::string type = stringMember(parsed, "msg_type");
    messages_.push_back(message);
    messageTypes_.push_back(type);
    eng::logMessage(eng::LogLevel::Info, "host received %s", message.c_str());
    if (type == "has_installed") return installedReply(installedApps_.count(stringMember(parsed, "package")) > 0);
    if (type == "iap_buy_coins") startPurchase(parsed, "coins", true);
    if (type == "iap_buy_gems") startPurchase(parsed, "gems", false);
    // Ads, store pages, mail and feedback have nowhere to go on a desktop; the game reads
    // no reply to any of them.
    return std::nullopt;
}

void DesktopHost::startPurchase(const rapidjson::Document& message, const char* member, bool coins)
{
    const rapidjson::Value* row = RQJson::memberOf(message, member);
    if (!row || !row->IsInt() || row->GetInt() < 0 || row->GetInt() >= StoreCatalogue::kRows) {
        eng::logMessage(eng::LogLevel::Warning, "host store: the message names no %s row", member);
        return;
    }
    const auto index = static_cast<size_t>(row->GetInt());
    const int amount = coins ? StoreCatalogue::kCoins[index] : StoreCatalogue::kGems[index];
    eng::logMessage(eng::LogLevel::Info, "host store: row %zu sells %d %s", index, amount, member);
    // The game is inside its call to this host: the credit comes in later, as a phone's
    // store answers once the payment went through.
    pending_.push_back({coins ? "add_coins" : "add_gems", member, amount, kPurchaseSeconds});
}

void DesktopHost::update(double seconds)
{
    // Credits run game code that may send further messages here: take the due ones out first.
    std::vector<SPendingCredit> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        it->secondsLeft -= seconds;
        if (it->secondsLeft <= 0.0) {
            due.push_back(*it);
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (const SPendingCredit& done : due) credit(done.type, done.member, done.amount);
}

std::string DesktopHost::simulateCoinPurchase(int coins)
{
    return credit("add_coins", "coins", coins);
}

std::string DesktopHost::credit(const char* type, const char* member, int amount)
{
    RQJson message;
    message.AddMember("msg_type", type).AddMember(member, amount);
    std::string reply = callNativeMessage(message.write());
    gameReplies_.push_back(reply);
    return reply;
}
