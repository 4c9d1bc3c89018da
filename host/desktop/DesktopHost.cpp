// The in-process host's answers, its message log and its simulated coin store.
#include "DesktopHost.h"

#include "DataCenter.h"
#include "EventsManager.h"

#include "engine/base/Log.h"
#include "engine/host/JavaHost.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <memory>

namespace {

// The "msg_type" member of a message, or "" when the text is not an object that has one.
std::string messageType(const rapidjson::Document& message)
{
    if (!message.IsObject()) return {};
    const auto member = message.FindMember("msg_type");
    if (member == message.MemberEnd() || !member->value.IsString()) return {};
    return member->value.GetString();
}

std::string write(const rapidjson::Document& document)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    return buffer.GetString();
}

// What a phone answers when asked about a sibling app it does not have.
std::string notInstalledReply()
{
    rapidjson::Document reply;
    reply.SetObject();
    reply.AddMember("has", false, reply.GetAllocator());
    return write(reply);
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

std::optional<std::string> DesktopHost::onNativeMessage(const std::string& message)
{
    rapidjson::Document parsed;
    parsed.Parse(message.c_str(), message.size());
    const std::string type = parsed.HasParseError() ? std::string() : messageType(parsed);
    messages_.push_back(message);
    messageTypes_.push_back(type);
    eng::logMessage(eng::LogLevel::Info, "host received %s", message.c_str());
    if (type == "has_installed") return notInstalledReply();
    // Ads, purchases, store pages, mail and feedback have nowhere to go on a desktop; the
    // game reads no reply to any of them.
    return std::nullopt;
}

void DesktopHost::simulateCoinPurchase(int coins)
{
    // What the bridge does with the host's "add_coins" message; the message itself goes
    // through the bridge's native entry once that exists.
    eng::logMessage(eng::LogLevel::Info, "add coins %d", coins);
    DataCenter::getInst()->getUserInfo()->addCoins(static_cast<float>(coins), ECoinSource::Reward);
    CEventsManager::getInst()->dispatchEvent("buy_coins_successed");
}
