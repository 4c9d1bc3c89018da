// The claim protocol between the workers and the taker, the workers' loop, and forking.
#include "engine/render/DecodeQueue.h"

#include <pthread.h>

namespace eng {

DecodedPicture PendingPicture::take()
{
    // Whoever wins claim() decodes, so a picture still queued is decoded right here instead of
    // waiting for a worker; otherwise the wait lasts until the claiming thread reaches Done. The
    // result is moved out, so only one take() gets the picture.
    if (claim()) decodeClaimed();
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return state_ == State::Done; });
    return std::move(result_);
}

bool PendingPicture::isDone()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return state_ == State::Done;
}

bool PendingPicture::claim()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (state_ != State::Queued) return false;
    state_ = State::Decoding;
    return true;
}

void PendingPicture::decodeClaimed()
{
    DecodedPicture result;
    // Decoding runs without the lock, so isDone() can answer meanwhile; the claim keeps other
    // threads from decoding the same bytes_.
    result.decoded = decodePngOrJpeg(bytes_, result.image);
    result.opaque = result.decoded && result.image.isOpaque();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        result_ = std::move(result);
        bytes_ = std::string();
        state_ = State::Done;
    }
    done_.notify_all();
}

DecodeQueue& DecodeQueue::shared()
{
    static DecodeQueue queue(kSharedWorkers);
    static const bool forkSafe = [] {
        pthread_atfork([] { queue.beforeFork(); }, [] { queue.afterForkInParent(); }, [] { queue.afterForkInChild(); });
        return true;
    }();
    (void)forkSafe;
    return queue;
}

// Returns with mutex_ locked and no worker decoding: a picture a worker left in Decoding would
// never finish in the child, where that thread does not exist. Waiting gives mutex_ up so workers
// can lower decoding_, and release() keeps the unique_lock from unlocking it afterwards.
void DecodeQueue::beforeFork()
{
    mutex_.lock();
    while (decoding_ > 0) {
        std::unique_lock<std::mutex> lock(mutex_, std::adopt_lock);
        idle_.wait(lock);
        lock.release();
    }
}

void DecodeQueue::afterForkInParent()
{
    mutex_.unlock();
}

void DecodeQueue::afterForkInChild()
{
    // The child is one thread: the workers' handles name threads of the parent, never to be
    // joined here, and the pictures they would have taken are decoded by their takers.
    workersGone_ = true;
    queued_.clear();
    for (std::thread& worker : workers_) worker.detach();
    workers_.clear();
    mutex_.unlock();
}

DecodeQueue::DecodeQueue(unsigned workers)
{
    for (unsigned i = 0; i < workers; ++i) workers_.emplace_back([this] { work(); });
}

DecodeQueue::~DecodeQueue()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under mutex_ so that a worker cannot check the flag, miss the notify and sleep on,
        // which would hang join().
        stopping_ = true;
    }
    if (workers_.empty()) return;
    wake_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

std::shared_ptr<PendingPicture> DecodeQueue::submit(std::string bytes)
{
    auto picture = std::make_shared<PendingPicture>(std::move(bytes));
    // With no workers the picture stays Queued and take() decodes it on the caller's thread.
    if (workers_.empty() || workersGone_) return picture;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queued_.push_back(picture);
    }
    wake_.notify_one();
    return picture;
}

void DecodeQueue::work()
{
    for (;;) {
        std::shared_ptr<PendingPicture> picture;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
            if (stopping_) return;
            picture = queued_.front().lock();
            queued_.pop_front();
            // The queue does not keep pictures alive: one its owners dropped, or one a taker
            // claimed first, is skipped.
            if (!picture || !picture->claim()) continue;
            // Counted under the same lock as the claim, so beforeFork() cannot slip between the
            // two.
            ++decoding_;
        }
        picture->decodeClaimed();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            --decoding_;
        }
        idle_.notify_all();
    }
}

} // namespace eng
