// The count of frames since a spin last moved.
#include "StallWatch.h"

#include <algorithm>
#include <cmath>

// Turns seconds into a limit of at least one frame and counts unchanged frames against it: 600
// seconds make 36000, and each stake or settlement restarts the count.
StallWatch::StallWatch(double seconds)
    : limitFrames_(std::max<int64_t>(1, static_cast<int64_t>(std::llround(seconds * kFramesPerSecond))))
{
}

bool StallWatch::afterFrame(size_t finishedSpins, bool inSpin)
{
    if (finishedSpins != finishedSpins_ || inSpin != inSpin_) {
        finishedSpins_ = finishedSpins;
        inSpin_ = inSpin;
        framesStill_ = 0;
        return false;
    }
    ++framesStill_;
    return framesStill_ >= limitFrames_;
}
