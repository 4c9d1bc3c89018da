// The claim protocol between the workers and the taker, and the workers' loop.
#include "engine/render/DecodeQueue.h"

namespace eng {

DecodedPicture PendingPicture::take()
{
    if (claim()) decodeClaimed();
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return state_ == State::Done; });
    return std::move(result_);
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
    return queue;
}

DecodeQueue::DecodeQueue(unsigned workers)
{
    for (unsigned i = 0; i < workers; ++i) workers_.emplace_back([this] { work(); });
}

DecodeQueue::~DecodeQueue()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

std::shared_ptr<PendingPicture> DecodeQueue::submit(std::string bytes)
{
    auto picture = std::make_shared<PendingPicture>(std::move(bytes));
    if (workers_.empty()) return picture;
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
        }
        if (picture && picture->claim()) picture->decodeClaimed();
    }
}

} // namespace eng
