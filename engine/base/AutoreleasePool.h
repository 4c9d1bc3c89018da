// The frame's autorelease pool: objects handed over during a frame stay alive until
// drain(), which App::tick calls once per frame after rendering. An object released by
// its parent inside a callback therefore survives until the frame is over.
#pragma once

#include <cstddef>
#include <vector>

namespace eng {

class Ref;

class AutoreleasePool {
public:
    /// The process-wide pool.
    static AutoreleasePool& instance();

    /// Keeps one reference of `object` until the next drain.
    void add(Ref* object);
    /// Releases every reference handed over since the last drain.
    void drain();
    /// Objects waiting for the next drain.
    size_t pending() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
    std::vector<Ref*> draining_;
};

} // namespace eng
