// A game killed while the host credits a purchase, on a real profile file: the store then
// delivers the same purchase again to a new process, and the player has it exactly once.
// The kill comes from inside a child process the moment its log shows a chosen line: just
// before the credit, or after the credit has landed and before the host has its reply. What
// the file holds is read with SQLite itself.
#include "KillSupport.h"

#include "core/JavaMessages.h"
#include "data/UserInfo.h"

#include <sqlite3.h>

#include <string>
#include <vector>

namespace e2e {
namespace {

constexpr const char* kPurchaseId = "GPA.3374-5519-0921-44610";
constexpr double kCoins = 5000.0;
const std::string kDelivery =
    std::string(R"({"msg_type":"add_coins","coins":5000,"purchase_id":")") + kPurchaseId + "\"}";

/// The bodies of the journal's purchase records in the file.
std::vector<std::string> purchaseRecords(const std::string& path)
{
    std::vector<std::string> bodies;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* row = nullptr;
        sqlite3_prepare_v2(db, "SELECT body FROM journal WHERE kind = 'purchase' AND settled = 1;", -1, &row, nullptr);
        while (sqlite3_step(row) == SQLITE_ROW) bodies.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(row, 0)));
        sqlite3_finalize(row);
    }
    sqlite3_close(db);
    return bodies;
}

struct SPurchaseKill {
    const char* what;
    std::string marker;  ///< the log line the child dies at
    bool creditLanded;   ///< the file holds the credit when the child is dead
};

TEST(PurchaseKill, APurchaseDeliveredAgainAfterAKillIsCreditedExactlyOnce)
{
    const SPurchaseKill cases[] = {
        {"killed before the credit", "add coins 5000", false},
        {"killed between the credit and the reply", std::string("purchase ") + kPurchaseId + " credited", true},
    };
    for (const SPurchaseKill& item : cases) {
        SCOPED_TRACE(item.what);
        TempDir folder;
        const std::string profile = folder.file("profile.db");
        { GameHarness first(onProfile(profile, 2, 1)); ASSERT_TRUE(first.waitForGameScreen()); }
        const double opening = readProfile(profile).coins;

        ASSERT_TRUE(killedAt(profile, 2, 1, {"", item.marker}, [](GameHarness&) { callNativeMessage(kDelivery); }));
        EXPECT_NEAR(readProfile(profile).coins, opening + (item.creditLanded ? kCoins : 0.0), 0.01);
        const std::vector<std::string> kept = purchaseRecords(profile);
        EXPECT_EQ(kept.size(), item.creditLanded ? 1u : 0u) << "the id lands with its credit or not at all";
        if (item.creditLanded && !kept.empty()) {
            EXPECT_NE(kept.front().find(kPurchaseId), std::string::npos) << kept.front();
        }

        // The host never had its reply: the store delivers the purchase again, to a new
        // process, and may do so more than once.
        GameHarness next(onProfile(profile, 2, 1));
        ASSERT_TRUE(next.waitForGameScreen());
        EXPECT_EQ(callNativeMessage(kDelivery), R"({"ret":false})");
        EXPECT_EQ(callNativeMessage(kDelivery), R"({"ret":false})");
        EXPECT_NEAR(next.user().getCoins(), opening + kCoins, 0.01);
        EXPECT_NEAR(readProfile(profile).coins, opening + kCoins, 0.01);
        EXPECT_EQ(purchaseRecords(profile).size(), 1u);
    }
}

} // namespace
} // namespace e2e
