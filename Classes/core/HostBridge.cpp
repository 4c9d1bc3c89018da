// Outgoing host messages: the static call through the engine's Java-call layer and one
// builder per message of the catalogue.
#include "core/HostBridge.h"

#include "base/RQJson.h"

#include "engine/host/JavaHost.h"

namespace {

// The host's reply is outside input: parsed without recursion, so no nesting depth can
// exhaust the stack.
constexpr unsigned kReplyParseFlags = rapidjson::kParseIterativeFlag;

void sendWithoutReply(RQJson& message)
{
    sendNativeMessage(message, nullptr);
}

void sendType(const char* type)
{
    RQJson message;
    message.AddMember("msg_type", type);
    sendWithoutReply(message);
}

} // namespace

void sendNativeMessage(rapidjson::Document& message, rapidjson::Document* reply)
{
    const std::string text = RQJson::write(message);
    // The host may call back into the game on this thread before this returns, which is why the
    // game lock is recursive.
    const eng::JavaCallResult result =
        eng::JavaHost::instance().callStaticStringMethod(kHostClassName, kHostMethodName, kHostMethodSignature, text);
    if (!result.found || !result.value || !reply) return;
    // Parsed into a document of its own, since a failed parse would otherwise spoil the caller's
    // reply; only a good result is swapped in.
    rapidjson::Document parsed;
    parsed.Parse<kReplyParseFlags>(result.value->c_str(), result.value->size());
    if (!parsed.HasParseError()) reply->Swap(parsed);
}

void onEnterMainMenu()
{
    sendType("enter_main_menu");
}

void onShowInterAds()
{
    sendType("ads_show");
}

void onBuyCoins(int row)
{
    RQJson message;
    // The number is the store row, not an amount: row 2 sends "coins": 2, while the "coins" of an
    // incoming "add_coins" is the amount to credit.
    message.AddMember("msg_type", "iap_buy_coins").AddMember("coins", row);
    sendWithoutReply(message);
}

void onBuyGems(int row)
{
    RQJson message;
    message.AddMember("msg_type", "iap_buy_gems").AddMember("gems", row);
    sendWithoutReply(message);
}

void onOpenInMarketClient(const char* method)
{
    RQJson message;
    message.AddMember("msg_type", "open_in_appstore").AddMember("method", method);
    sendWithoutReply(message);
}

void onSendFeedback()
{
    sendType("feedback");
}

void onSendEMail()
{
    sendType("play_with_friends");
}

bool isInstalledOnHost(const char* package)
{
    RQJson message;
    message.AddMember("msg_type", "has_installed").AddMember("package", package);
    // Starts as JSON null and stays so when the host has no method, returns nothing or sends bad
    // JSON; no "has" is then found and the answer is false.
    rapidjson::Document reply;
    sendNativeMessage(message, &reply);
    const rapidjson::Value* has = RQJson::memberOf(reply, "has");
    // IsTrue() accepts the JSON literal alone, so 1 or "true" counts as not installed.
    return has && has->IsTrue();
}
