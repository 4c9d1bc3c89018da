// ZKAudioTools: the effect queue, drained one effect per frame by the scheduler.
#include "widgets/ZKAudioTools.h"

#include "engine/audio/AudioEngine.h"
#include "engine/time/Scheduler.h"

#include <algorithm>

ZKAudioTools::ZKAudioTools()
{
    eng::Scheduler::shared().scheduleUpdate(this, 0, false, [this](float) { update(); });
}

ZKAudioTools::~ZKAudioTools()
{
    eng::Scheduler::shared().unscheduleUpdate(this);
}

void ZKAudioTools::addPlayEffect(const char* name)
{
    if (!name) return;
    if (count_ == ring_.size()) {
        // Full: unroll the ring so the oldest request sits first, then grow at the end.
        std::rotate(ring_.begin(), ring_.begin() + static_cast<std::ptrdiff_t>(head_), ring_.end());
        head_ = 0;
        ring_.emplace_back();
    }
    ring_[(head_ + count_) % ring_.size()].assign(name);
    ++count_;
}

void ZKAudioTools::update()
{
    if (count_ == 0) return;
    eng::AudioEngine::instance().playEffect(ring_[head_].c_str(), false);
    head_ = (head_ + 1) % ring_.size();
    --count_;
}
