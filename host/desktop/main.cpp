// slots-orvane: the game on a desktop, in a window or headless. See Player.h.
#include "HistoryReport.h"
#include "Player.h"
#include "PlayerOptions.h"

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const PlayerOptionsResult parsed = parsePlayerOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.exitStatus) return *parsed.exitStatus;
    const PlayerOptions& options = parsed.options;
    if (options.history > 0) {
        return printHistory(options.profilePath.empty() ? defaultProfilePath() : options.profilePath, options.history);
    }
    return runPlayer(options);
}
