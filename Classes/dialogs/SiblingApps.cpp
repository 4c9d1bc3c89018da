// The publisher's catalogue of promoted apps.
#include "dialogs/SiblingApps.h"

#include <cstring>

namespace {

// A fixed table of promoted apps, searched by exact, case-sensitive key; the pointer handed out
// refers to the table itself and stays valid for the whole run.
constexpr SSiblingApp kApps[] = {
    {"vp", "com.lumenforge.vp", "main/vp.png", "Orvane Poker\nRoyal flushes!"},
    {"casino", "com.lumenforge.casino", "main/casino.png", "Orvane Casino\nCards & roulette"},
    {"slots", "com.lumenforge.slots", "main/slots.png", "Orvane Slots\nBigger jackpots"},
};

} // namespace

const SSiblingApp* findSiblingApp(const char* key)
{
    // strcmp must not be given a null pointer, so a null key counts as unknown.
    if (!key) return nullptr;
    for (const SSiblingApp& app : kApps) {
        if (std::strcmp(app.key, key) == 0) return &app;
    }
    return nullptr;
}
