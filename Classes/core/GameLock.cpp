// The game lock's one instance.
#include "GameLock.h"

std::recursive_mutex& gameLock()
{
    static std::recursive_mutex lock;
    return lock;
}
