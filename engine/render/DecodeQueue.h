// Pictures decoded on worker threads. The rendering thread hands over a PNG's or a JPEG's
// bytes and gets a PendingPicture back at once; whoever needs the pixels first takes them,
// waiting for the worker that is decoding them, or decoding them itself when no worker has
// begun. Either way the result is the same, so nothing that uses the pixels depends on how
// fast the workers are. Decoding goes through decodePngOrJpeg, which is safe on any thread.
//
// Ownership: the queue holds only weak references, so a picture nobody wants any more is
// skipped rather than decoded.
//
// A process that forks (the kill tests play in a child) gets a working queue in the child:
// the fork waits until no worker is inside the queue or a decode, and the child, which has
// no workers, decodes every picture when it is taken.
#pragma once

#include "engine/render/Image.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace eng {

/// What decoding gave: the pixels (empty when they could not be decoded) and whether every
/// one of them is opaque.
struct DecodedPicture {
    Image image;
    bool decoded = false;
    bool opaque = false;
};

class PendingPicture {
public:
    explicit PendingPicture(std::string bytes) : bytes_(std::move(bytes)) {}

    /// The decoded picture, once: waits for the worker decoding it, or decodes it on the
    /// calling thread when no worker has begun.
    DecodedPicture take();
    /// True once the picture is decoded: take() would not wait.
    bool isDone();

private:
    friend class DecodeQueue;
    enum class State { Queued, Decoding, Done };

    /// Marks the picture as being decoded by the caller; false when someone else has it.
    bool claim();
    /// Decodes (the claimant only) and wakes whoever waits.
    void decodeClaimed();

    std::string bytes_;
    DecodedPicture result_;
    State state_ = State::Queued;
    std::mutex mutex_;
    std::condition_variable done_;
};

class DecodeQueue {
public:
    /// Worker threads of the process-wide queue.
    static constexpr unsigned kSharedWorkers = 2;

    /// The process-wide queue, started on first use and stopped at exit.
    static DecodeQueue& shared();

    /// A queue with `workers` threads; with none, every picture is decoded when taken.
    explicit DecodeQueue(unsigned workers);
    /// Stops the workers once their current picture is done; pictures not begun are decoded
    /// by whoever takes them.
    ~DecodeQueue();
    DecodeQueue(const DecodeQueue&) = delete;
    DecodeQueue& operator=(const DecodeQueue&) = delete;

    /// Queues the bytes of a PNG or a grey or RGB JPEG (see readPictureSize) for decoding.
    std::shared_ptr<PendingPicture> submit(std::string bytes);

private:
    void work();
    /// Fork handlers: before, the forking thread takes the queue once no worker decodes;
    /// after, the parent goes on, and the child forgets the workers it does not have.
    void beforeFork();
    void afterForkInParent();
    void afterForkInChild();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_; ///< a worker finished a decode
    std::deque<std::weak_ptr<PendingPicture>> queued_;
    bool stopping_ = false;
    bool workersGone_ = false; ///< a forked child: the threads stayed in the parent
    int decoding_ = 0;         ///< workers decoding now
    std::vector<std::thread> workers_;
};

} // namespace eng
