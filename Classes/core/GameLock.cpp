// The game lock's one instance.
#include "core/GameLock.h"

std::recursive_mutex& gameLock()
{
    static std::recursive_mutex lock;
    return lock;
}
