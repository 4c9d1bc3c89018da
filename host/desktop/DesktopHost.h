// The desktop player's stand-in for the phone's Java host. It answers the static method
// "onNativeMessage" of "com/lumenforge/JNI" inside the process the way a phone's host
// would: "has_installed" from the list of apps this desktop "has" (the player's
// --installed), a store that credits a bought row's coins or gems a little later (through the
// game's own entry for host messages, as "add_coins" / "add_gems"), and everything else
// (ads, store pages, mail, feedback) logged and kept. It can also sell coins outright
// (--purchase), through the same "add_coins" message.
//
// Ownership: install() hands the Java-call layer a backend that points back here, and the
// destructor takes that backend away again, so no call can reach a host that is gone.
#pragma once

#include "core/HostBridge.h"

#include <rapidjson/document.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

class DesktopHost {
public:
    static constexpr const char* kClassName = kHostClassName;
    static constexpr const char* kMethodName = kHostMethodName;
    static constexpr const char* kSignature = kHostMethodSignature;
    /// Game time a purchase takes before the host credits it.
    static constexpr double kPurchaseSeconds = 0.5;

    DesktopHost() = default;
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    /// Becomes the process's Java host (replacing any other backend).
    void install();
    /// The package ids this desktop reports as installed.
    void setInstalledApps(std::vector<std::string> packages);

    /// One message from the game; the reply text, or none (the Java null).
    std::optional<std::string> onNativeMessage(const std::string& message);
    /// Advances the purchases under way by `seconds` of game time, crediting those that are
    /// done. Called after every frame.
    void update(double seconds);

    /// Every message the game sent, oldest first, as sent.
    const std::vector<std::string>& messages() const { return messages_; }
    /// The "msg_type" of every message sent ("" for one without).
    const std::vector<std::string>& messageTypes() const { return messageTypes_; }
    /// Every reply the game gave to a message of this host, oldest first.
    const std::vector<std::string>& gameReplies() const { return gameReplies_; }
    /// Purchases asked for and not yet credited.
    size_t pendingPurchases() const { return pending_.size(); }

    /// The host finished a purchase of `coins` coins and credits them through the game's
    /// entry for host messages; the game's reply.
    std::string simulateCoinPurchase(int coins);

private:
    struct SPendingCredit {
        const char* type;   ///< "add_coins" or "add_gems"
        const char* member; ///< "coins" or "gems"
        int amount;
        double secondsLeft;
    };

    /// Queues the catalogue's credit for `row`, or logs why there is none.
    void startPurchase(const rapidjson::Document& message, const char* member, bool coins);
    std::string credit(const char* type, const char* member, int amount);

    std::vector<std::string> messages_;
    std::vector<std::string> messageTypes_;
    std::vector<std::string> gameReplies_;
    std::vector<SPendingCredit> pending_;
    std::set<std::string> installedApps_;
    bool installed_ = false;
};
