// Fuzz target for the host's message entry: any bytes must be answered with a JSON object
// whose first member is "ret": false, and must leave both balances within 0 and the
// profile's limit, never lower than before (the host can only credit).
#include "core/JavaMessages.h"
#include "data/DataCenter.h"

#include "engine/base/Log.h"
#include "engine/store/SettingsStore.h"
#include "engine/time/App.h"

#include <rapidjson/document.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

namespace {

// A started game as far as the entry cares: an application object and a loaded profile.
bool startGame()
{
    eng::setLogLevel(eng::LogLevel::Silent);
    eng::SettingsStore::setCurrent(eng::SettingsStore::createInMemory());
    static std::unique_ptr<eng::App> app = std::make_unique<eng::App>();
    DataCenter::getInst()->getUserInfo()->initData();
    return app != nullptr;
}

void checkReply(const std::string& text)
{
    rapidjson::Document reply;
    reply.Parse(text.c_str(), text.size());
    if (reply.HasParseError() || !reply.IsObject() || reply.MemberCount() == 0) __builtin_trap();
    const auto& first = *reply.MemberBegin();
    if (std::strcmp(first.name.GetString(), "ret") != 0 || !first.value.IsFalse()) __builtin_trap();
}

void checkBalance(float before, float after)
{
    if (!(after >= before) || after < 0.0f || after > UserInfo::kBalanceLimit) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = startGame();
    if (!started) return 0;
    UserInfo* user = DataCenter::getInst()->getUserInfo();
    const float coins = user->getCoins();
    const float gems = user->getGems();
    checkReply(callNativeMessage(std::string_view(reinterpret_cast<const char*>(data), size)));
    checkBalance(coins, user->getCoins());
    checkBalance(gems, user->getGems());
    return 0;
}
