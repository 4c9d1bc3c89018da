// ZKAudioTools: the queued sound-effect player. Requests wait in a first-in, first-out
// queue and the per-frame update starts at most one of them, so a burst of sounds asked
// for in one frame is spread over the following frames in request order.
#pragma once

#include "base/SingletonTemplate.h"

#include <cstddef>
#include <string>
#include <vector>

class ZKAudioTools : public SingletonTemplate<ZKAudioTools> {
public:
    /// Queues a copy of `name`; it plays on a later frame. Null is ignored.
    void addPlayEffect(const char* name);
    /// Requests waiting to play.
    size_t pendingCount() const { return count_; }
    /// Forgets the requests not yet played (a game that ends takes its sounds with it).
    void dropPending()
    {
        head_ = 0;
        count_ = 0;
    }

private:
    friend class SingletonTemplate<ZKAudioTools>;
    ZKAudioTools();
    ~ZKAudioTools();
    ZKAudioTools(const ZKAudioTools&) = delete;
    ZKAudioTools& operator=(const ZKAudioTools&) = delete;

    /// Starts the oldest queued effect, if any.
    void update();

    // A ring of reused strings: queueing and playing allocate nothing once it has grown.
    std::vector<std::string> ring_;
    size_t head_ = 0;
    size_t count_ = 0;
};
