// Incoming host messages: the host calls the library's native entry with one JSON object as
// text and gets one JSON object back. callNativeMessage is the door: whatever bytes arrive
// are checked there (JSON, an object, a string "msg_type"), under the game lock, and only a
// game that has started handles them. onJavaMessage then runs the handler of the type:
//
//   "need_ads"  -> "need_show": the ads flag (0, or -1 once a purchase was credited)
//   "add_coins" -> credits "coins" as coins bought; "buy_coins_successed" on success
//   "add_gems"  -> credits "gems"; "buy_gems_successed" on success
//   "need_tj"   -> "need": the install's once-decided answer
//
// Every reply holds "ret": false first. A credit is accepted only as a whole positive JSON
// integer that keeps the balance within UserInfo::kBalanceLimit; anything else is refused
// with a log line and changes nothing.
#pragma once

#include "base/RQJson.h"

#include <string>
#include <string_view>

/// The host's entry: handles the message `text` and returns the reply's wire form. Safe to
/// call from any thread (it takes the game lock) and with any bytes.
std::string callNativeMessage(std::string_view text);

/// Runs the handler of `message`'s "msg_type" and fills `reply`, which it starts with
/// "ret": false. A message that is not an object with a string "msg_type", or of a type
/// without a handler, is logged and answered with "ret": false alone.
void onJavaMessage(rapidjson::Document& message, RQJson& reply);
