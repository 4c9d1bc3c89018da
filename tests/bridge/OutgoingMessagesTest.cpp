// The events that become host messages: each reaches the host (the desktop host, through
// the engine's Java-call layer) with its exact wire form, at the delay its poster chose; and
// the one query that reads the host's reply, "has_installed", trusts only a JSON true.
#include "GameHarness.h"

#include "base/EventsManager.h"
#include "base/RQJson.h"
#include "core/HostBridge.h"

#include "engine/host/JavaHost.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <optional>
#include <string>

namespace {

// One posted event and the exact text the host must then receive. `value` and `text` fill the
// event's parameters whether or not the message uses them; a `delay` not above zero, -1 here,
// means the message must be out by the time dispatchEvent returns.
struct SOutgoingCase {
    const char* event;
    int value;
    const char* text;
    float delay;
    std::string message;
};

TEST(OutgoingMessages, EachEventSendsItsMessage)
{
    const SOutgoingCase cases[] = {
        {"enter_main_menu", 0, "", -1.f, R"({"msg_type":"enter_main_menu"})"},
        {"show_inter_ads", 0, "", -1.f, R"({"msg_type":"ads_show"})"},
        {"on_buy_coins", 4, "", 0.02f, R"({"msg_type":"iap_buy_coins","coins":4})"},
        {"on_buy_gems", 1, "", 0.02f, R"({"msg_type":"iap_buy_gems","gems":1})"},
        {"open_in_appstore", 0, "rate", 0.04f, R"({"msg_type":"open_in_appstore","method":"rate"})"},
        {"open_in_appstore", 0, "casino", 0.02f, R"({"msg_type":"open_in_appstore","method":"casino"})"},
        {"on_send_feedback", 0, "", 0.02f, R"({"msg_type":"feedback"})"},
        {"on_send_email", 0, "", 0.02f, R"({"msg_type":"play_with_friends"})"},
    };
    GameHarness game;
    ASSERT_TRUE(game.waitForGameScreen());
    for (const SOutgoingCase& item : cases) {
        SCOPED_TRACE(item.message);
        // All cases share one game, and its start has already sent messages, so each case counts
        // from here rather than from zero.
        const size_t before = game.session().host().messages().size();
        SEventParameters params;
        params.value = item.value;
        params.setText(item.text);
        CEventsManager::getInst()->dispatchEvent(item.event, &params, item.delay);
        if (item.delay > 0.f) {
            EXPECT_EQ(game.session().host().messages().size(), before) << "sent before its delay";
            // Enough 60ths of a second to pass the delay: 0.02 s gives 1.2, cut to 1, plus 1 makes
            // 2 frames (0.033 s); 0.04 s gives 2.4 and so 3 frames (0.05 s).
            game.frames(static_cast<int>(item.delay * 60.f) + 1);
        }
        // Fatal, because without a new message back() would compare an older one.
        ASSERT_EQ(game.session().host().messages().size(), before + 1);
        EXPECT_EQ(game.session().host().messages().back(), item.message);
    }
}

TEST(OutgoingMessages, TheGameScreenAnnouncesItselfOnce)
{
    GameHarness game;
    ASSERT_TRUE(game.waitForGameScreen());
    const auto& types = game.hostMessageTypes();
    EXPECT_EQ(std::count(types.begin(), types.end(), "enter_main_menu"), 1);
}

TEST(OutgoingMessages, MembersAreWrittenInTheOrderAdded)
{
    RQJson message;
    message.AddMember("msg_type", "x").AddMember("n", -3).AddMember("yes", true).AddMember("text", "a\"b");
    EXPECT_EQ(message.write(), R"({"msg_type":"x","n":-3,"yes":true,"text":"a\"b"})");
}

// A host whose "onNativeMessage" answers every message with `reply`.
void answerWith(std::optional<std::string> reply)
{
    auto backend = std::make_unique<eng::InProcessJavaBackend>();
    // The lambda holds its own copy of `reply`: the backend keeps it after this function has
    // returned, when a reference would dangle.
    backend->addMethod(kHostClassName, kHostMethodName, kHostMethodSignature,
                       [reply](const std::string&) { return reply; });
    eng::JavaHost::instance().setBackend(std::move(backend));
}

TEST(OutgoingMessages, AnAppCountsAsInstalledOnlyForAJsonTrue)
{
    // The text "true", the number 1 and a bare array do not pass for true, and nullopt is a null
    // reply. The 50000 unclosed brackets check that a broken, deeply nested reply gives false
    // rather than exhausting the stack.
    const std::pair<std::optional<std::string>, bool> replies[] = {
        {R"({"has":true})", true},   {R"({"has":false})", false}, {R"({"has":"true"})", false},
        {R"({"has":1})", false},     {R"({})", false},            {R"([true])", false},
        {"has: true", false},        {std::nullopt, false},       {std::string(50000, '['), false},
    };
    for (const auto& [reply, installed] : replies) {
        SCOPED_TRACE(reply.value_or("(null)").substr(0, 40));
        answerWith(reply);
        EXPECT_EQ(isInstalledOnHost("com.lumenforge.vp"), installed);
    }
    // The backend is process-wide: clearing it sets up the no-host case and also keeps the last
    // fake reply from reaching later tests.
    eng::JavaHost::instance().setBackend(nullptr);
    EXPECT_FALSE(isInstalledOnHost("com.lumenforge.vp")) << "no host: not installed";
}

} // namespace
