// slots-orvane: the game on a desktop, in a window or headless. See Player.h.
#include "Player.h"
#include "PlayerOptions.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    const PlayerOptionsResult parsed = parsePlayerOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "slots-orvane: %s\n%s", parsed.error.c_str(), playerUsage().c_str());
        return kExitBadOptions;
    }
    if (parsed.options.help) {
        std::fputs(playerUsage().c_str(), stdout);
        return kExitOk;
    }
    return runPlayer(parsed.options);
}
