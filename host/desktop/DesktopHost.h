// The desktop player's stand-in for the phone's Java host. It answers the static method
// "onNativeMessage" of "com/lumenforge/JNI" inside the process, the way a phone without
// sibling apps and without an ad network would: every "has_installed" reads as not
// installed, "ads_show" shows nothing, purchases and store pages go nowhere. Every message
// the game sends is logged and kept, and the host can sell coins (a simulated purchase).
//
// Ownership: install() hands the Java-call layer a backend that points back here, and the
// destructor takes that backend away again, so no call can reach a host that is gone.
#pragma once

#include <optional>
#include <string>
#include <vector>

class DesktopHost {
public:
    static constexpr const char* kClassName = "com/lumenforge/JNI";
    static constexpr const char* kMethodName = "onNativeMessage";
    static constexpr const char* kSignature = "(Ljava/lang/String;)Ljava/lang/String;";

    DesktopHost() = default;
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    /// Becomes the process's Java host (replacing any other backend).
    void install();

    /// One message from the game; the reply text, or none (the Java null).
    std::optional<std::string> onNativeMessage(const std::string& message);

    /// Every message the game sent, oldest first, as sent.
    const std::vector<std::string>& messages() const { return messages_; }
    /// The "msg_type" of every message sent ("" for one without).
    const std::vector<std::string>& messageTypes() const { return messageTypes_; }

    /// The host finished a purchase of `coins` coins and credits them to the game.
    void simulateCoinPurchase(int coins);

private:
    std::vector<std::string> messages_;
    std::vector<std::string> messageTypes_;
    bool installed_ = false;
};
