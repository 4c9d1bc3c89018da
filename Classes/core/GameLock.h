// The one lock around game code that a host runs. A phone's host may call the library from
// more than one thread (its renderer thread, and the thread on which a purchase or an ad
// network answers); every entry that runs game code holds this lock: the renderer's entries
// (frames, touches, pause and resume, the back key) and the host's message entry. It is
// recursive because the game's own call to the host may be answered on the same thread by
// a call back in.
//
// A host must not, inside the game's call to it, wait for another thread that calls into
// the library: that thread would wait for this lock.
#pragma once

#include <mutex>

/// The process-wide game lock.
std::recursive_mutex& gameLock();
