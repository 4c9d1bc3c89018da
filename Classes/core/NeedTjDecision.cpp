// The "need_tj" decision and its private 48-bit generator.
#include "core/NeedTjDecision.h"

#include "base/ZKSceneTools.h"
#include "data/SettingsKeys.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"

namespace {

constexpr double kDrawScale = 1.0 / 2147483648.0; // 2^-31
constexpr int kWarmUpDraws = 5;
// The comparison is strict, so a draw of exactly 0.7 or less stores no: 0.65 gives -1, 0.71 gives
// 1.
constexpr double kYesAbove = 0.7;
constexpr int kDecidedYes = 1;
constexpr int kDecidedNo = -1;

} // namespace

void NeedTjDecision::seedOnce()
{
    if (seeded_) return;
    seeded_ = true;
    generator_.seed(static_cast<long>(eng::Clock::now()));
    double sum = 0.0;
    // These draws move the generator on from its clock seed; their sum is used only in the log
    // line.
    for (int i = 0; i < kWarmUpDraws; ++i) sum += static_cast<double>(generator_.next()) * kDrawScale;
    ENG_LOG("%f", sum);
}

bool NeedTjDecision::need()
{
    seedOnce();
    // Zero means undecided. Both stored answers are non-zero, so once one is saved this branch,
    // and its draw, is skipped.
    if (ZKSceneTools::loadInt(SettingsKeys::kTapjoy) == 0) {
        const float draw = static_cast<float>(static_cast<double>(generator_.next()) * kDrawScale);
        ENG_LOG("random result:%f", static_cast<double>(draw));
        ZKSceneTools::saveInt(SettingsKeys::kTapjoy, draw > kYesAbove ? kDecidedYes : kDecidedNo);
    }
    return ZKSceneTools::loadInt(SettingsKeys::kTapjoy) == kDecidedYes;
}
