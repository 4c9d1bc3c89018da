// The game's side of the JSON bridge to its Java host. Outgoing: each message is built as
// an RQJson and handed to the host's static method "onNativeMessage" of "com/lumenforge/JNI"
// through the engine's Java-call layer; only "has_installed" reads the reply. Incoming (the
// host calling callNativeMessage): see JavaMessages.h.
//
// Most outgoing messages are sent by the event manager for the events that ask for them.
#pragma once

#include <rapidjson/document.h>

/// The host's bridge class, its static method and that method's JNI signature.
inline constexpr const char* kHostClassName = "com/lumenforge/JNI";
inline constexpr const char* kHostMethodName = "onNativeMessage";
inline constexpr const char* kHostMethodSignature = "(Ljava/lang/String;)Ljava/lang/String;";

/// Writes `message` and calls the host with it. When the host returns a text and `reply` is
/// given, the text is parsed into `reply` (left as it was when the text is not JSON). A host
/// without the method drops the message and leaves `reply` untouched.
void sendNativeMessage(rapidjson::Document& message, rapidjson::Document* reply);

/// "enter_main_menu": the level map or the game screen opened.
void onEnterMainMenu();
/// "ads_show": the player went back from a level to the map.
void onShowInterAds();
/// "iap_buy_coins" for the coin store's row `row` (0 to 5).
void onBuyCoins(int row);
/// "iap_buy_gems" for the gem store's row `row` (0 to 5).
void onBuyGems(int row);
/// "open_in_appstore" with `method`: "rate", or a promoted app's row key.
void onOpenInMarketClient(const char* method);
/// "feedback".
void onSendFeedback();
/// "play_with_friends".
void onSendEMail();
/// "has_installed" for `package`: true only when the host answers "has" with JSON true.
bool isInstalledOnHost(const char* package);
