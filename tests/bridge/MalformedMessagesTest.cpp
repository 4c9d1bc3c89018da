// A hundred thousand generated host messages through the native entry of a running game:
// random bytes, JSON of the wrong shape, numbers past every limit, deep nesting and long
// strings, purchase ids that are not ids, with a valid purchase now and then (without an id,
// with a new one, or with one credited before). Every reply is a JSON object led by
// "ret": false, and the balances move by the valid purchases only: the generator knows
// which messages it made valid and what they credit, so the expected balances come from it.
#include "GameHarness.h"

#include "core/JavaMessages.h"
#include "data/DataCenter.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kMessages = 100000;

/// One generated message and what it must credit.
struct SGenerated {
    std::string text;
    double coins = 0.0;
    double gems = 0.0;
};

class MessageGenerator {
public:
    explicit MessageGenerator(unsigned seed) : random_(seed) {}

    SGenerated next()
    {
        switch (pick(9)) {
        case 0: return {randomBytes()};
        case 1: return {wrongShape()};
        case 2: return {purchaseWithBadAmount()};
        case 3: return {deepNesting()};
        case 4: return longString();
        case 5: return {mutated(purchaseText(pick(2) == 0, 1 + pick(1000), pick(2) == 0 ? "" : "GPA.0000-1111"))};
        case 6: return {unknownType()};
        case 7: return {purchaseWithBadId()};
        default: return pick(10) == 0 ? validPurchase() : SGenerated{wrongShape()};
        }
    }

private:
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

    const char* amountKey(bool coins) { return coins ? "coins" : "gems"; }

    std::string randomBytes()
    {
        std::string text(static_cast<size_t>(pick(300)), '\0');
        for (char& c : text) c = static_cast<char>(pick(256));
        return text;
    }

    // Valid JSON that is no message: scalars, arrays, objects without a string msg_type.
    std::string wrongShape()
    {
        static const std::array<const char*, 12> shapes = {
            "null", "true", "0", "-1e308", R"("add_coins")", "[]", R"(["add_coins",5000])", "{}",
            R"({"msg_type":null,"coins":5})", R"({"msg_type":["add_coins"],"coins":5})",
            R"({"msg_type":{"add_coins":5}})", R"({"type":"add_coins","coins":5})"};
        return shapes[static_cast<size_t>(pick(static_cast<int>(shapes.size())))];
    }

    // A purchase type whose amount is anything but a whole number from 1 to 2^31 - 1 that
    // keeps the balance under its limit.
    std::string purchaseWithBadAmount()
    {
        static const std::array<const char*, 20> amounts = {
            "-1", "0", "-0", "0.5", "12.0", "1e3", "2147483648", "4294967296", "9223372036854775807",
            "18446744073709551616", "1e308", "-1e308", "4.9e-324", "2147483647", R"("5000")", "true", "null",
            "[5000]", R"({"coins":5000})", "1000000000000000000000000000000"};
        const bool coins = pick(2) == 0;
        return std::string(R"({"msg_type":")") + (coins ? "add_coins" : "add_gems") + R"(",")" + amountKey(coins) +
               R"(":)" + amounts[static_cast<size_t>(pick(static_cast<int>(amounts.size())))] + "}";
    }

    // A good amount with a "purchase_id" that is no id: empty, too long, characters an id
    // cannot hold, not a string.
    std::string purchaseWithBadId()
    {
        static const std::array<const char*, 12> ids = {
            R"("")", R"("GPA 1")", R"("GPA\"1")", R"("GPA\n1")", R"("GPA\u00001")", R"("caf\u00e9")", "\"caf\xc3\xa9\"",
            R"("a;b")", "12345", "null", R"(["GPA.1"])", R"({"id":"GPA.1"})"};
        const std::string tooLong = "\"" + std::string(257, 'a') + "\"";
        const size_t choice = static_cast<size_t>(pick(static_cast<int>(ids.size()) + 1));
        return R"({"msg_type":"add_coins","coins":5,"purchase_id":)" + (choice < ids.size() ? ids[choice] : tooLong) + "}";
    }

    std::string deepNesting()
    {
        const size_t depth = static_cast<size_t>(1 + pick(5000));
        if (pick(2) == 0) return std::string(depth, '[') + std::string(depth, ']');
        std::string text;
        for (size_t i = 0; i < depth; ++i) text += R"({"msg_type":)";
        return text + "1" + std::string(depth, '}');
    }

    // A long type or amount is refused; a long member of its own beside a good purchase
    // does not stop the purchase.
    SGenerated longString()
    {
        const std::string filler(static_cast<size_t>(1000 + pick(20000)), static_cast<char>('a' + pick(26)));
        switch (pick(3)) {
        case 0: return {R"({"msg_type":")" + filler + R"(","coins":5})"};
        case 1: return {R"({"msg_type":"add_coins","coins":")" + filler + R"("})"};
        default: return {R"({"msg_type":"add_coins","coins":5,")" + filler + R"(":1})", 5.0f};
        }
    }

    std::string unknownType()
    {
        static const std::array<const char*, 6> types = {"add_coin", "ADD_COINS", "add_coins ", " add_gems", "need_adds", ""};
        return std::string(R"({"msg_type":")") + types[static_cast<size_t>(pick(static_cast<int>(types.size())))] +
               R"(","coins":5})";
    }

    // A valid purchase with one byte dropped, doubled or replaced: never valid any more but
    // for the few changes that leave a purchase (those are skipped by regenerating).
    std::string mutated(const std::string& valid)
    {
        for (;;) {
            std::string text = valid;
            const size_t at = static_cast<size_t>(pick(static_cast<int>(text.size())));
            switch (pick(3)) {
            case 0: text.erase(at, 1); break;
            case 1: text.insert(at, 1, text[at]); break;
            default: text[at] = static_cast<char>(pick(256)); break;
            }
            if (!stillAPurchase(text)) return text;
        }
    }

    // True for a text that still reads as a purchase of some amount (a digit of the amount
    // changed, say): the mutation case wants refused messages only.
    static bool stillAPurchase(const std::string& text)
    {
        rapidjson::Document document;
        document.Parse(text.c_str(), text.size());
        if (document.HasParseError() || !document.IsObject()) return false;
        if (!document.HasMember("msg_type") || !document["msg_type"].IsString()) return false;
        const char* type = document["msg_type"].GetString();
        return std::strcmp(type, "add_coins") == 0 || std::strcmp(type, "add_gems") == 0;
    }

    // A purchase of `amount` coins or gems, naming `id` when there is one.
    std::string purchaseText(bool coins, int amount, const std::string& id)
    {
        std::string text = std::string(R"({"msg_type":")") + (coins ? "add_coins" : "add_gems") + R"(",")" +
                           amountKey(coins) + R"(":)" + std::to_string(amount);
        if (!id.empty()) text += R"(,"purchase_id":")" + id + "\"";
        return text + "}";
    }

    // Without an id, with a new one, or with one of the last ids credited (a delivery again,
    // which credits nothing).
    SGenerated validPurchase()
    {
        const bool coins = pick(2) == 0;
        const int amount = 1 + pick(1000);
        std::string id;
        bool credits = true;
        switch (credited_.empty() ? pick(2) : pick(3)) {
        case 0: break;
        case 1:
            credited_.push_back("order-" + std::to_string(credited_.size()));
            id = credited_.back();
            break;
        default: {
            const int recent = std::min(static_cast<int>(credited_.size()), kRecentIds);
            id = credited_[credited_.size() - 1 - static_cast<size_t>(pick(recent))];
            credits = false;
        }
        }
        SGenerated message{purchaseText(coins, amount, id)};
        if (credits) (coins ? message.coins : message.gems) = amount;
        return message;
    }

    // How far back a delivery again reaches: well inside the ids the profile keeps.
    static constexpr int kRecentIds = 100;

    std::mt19937 random_;
    std::vector<std::string> credited_;
};

/// Empty when `reply` is a JSON object whose first member is "ret": false; else what it is.
std::string replyProblem(const std::string& reply)
{
    rapidjson::Document document;
    document.Parse(reply.c_str(), reply.size());
    if (document.HasParseError() || !document.IsObject() || document.MemberCount() == 0) return "not a JSON object: " + reply;
    const auto& first = *document.MemberBegin();
    if (std::strcmp(first.name.GetString(), "ret") != 0 || !first.value.IsFalse()) return "not led by \"ret\": false: " + reply;
    return {};
}

TEST(MalformedMessages, AHundredThousandGeneratedMessagesMoveTheBalancesByTheValidPurchasesOnly)
{
    GameHarness game;
    ASSERT_TRUE(game.waitForGameScreen());
    MessageGenerator generator(20250101);
    double coins = game.user().getCoins();
    double gems = game.user().getGems();
    int purchases = 0;
    for (int i = 0; i < kMessages; ++i) {
        const SGenerated message = generator.next();
        const std::string problem = replyProblem(callNativeMessage(message.text));
        ASSERT_EQ(problem, "") << "message " << i << ": " << message.text.substr(0, 200);
        coins += message.coins;
        gems += message.gems;
        purchases += message.coins + message.gems > 0.0 ? 1 : 0;
        ASSERT_EQ(game.user().getCoins(), coins) << "message " << i << ": " << message.text.substr(0, 200);
        ASSERT_EQ(game.user().getGems(), gems) << "message " << i << ": " << message.text.substr(0, 200);
    }
    EXPECT_GT(purchases, kMessages / 200) << "the valid purchases are a real part of the traffic";
}

} // namespace
