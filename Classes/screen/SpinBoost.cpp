// The boost's gem rule, its charge per spin, and the notice of a boost switched off.
#include "screen/SpinBoost.h"

#include "base/PlayCounters.h"
#include "data/DataCenter.h"
#include "data/SpinSettlement.h"
#include "screen/GameMainView.h"
#include "slot/SlotPayout.h"
#include "widgets/ZKLabel.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Layer.h"

#include <cmath>
#include <cstdio>

namespace {

// The notice stands above the bottom bar for a moment, one at a time.
constexpr int kNoticeTag = 1001;
constexpr const char* kNoticeFont = "Aria";
constexpr int kNoticeSize = 30;
const eng::Vec2 kNoticePos{568.f, 120.f};
constexpr eng::Color3B kNoticeColor{255, 200, 60};
constexpr float kNoticeSeconds = 2.f;
constexpr float kNoticeFade = 0.5f;

double gems()
{
    return DataCenter::getInst()->getUserInfo()->getGems();
}

// The boost is passed in because drop() has already reset the current one.
void showOffNotice(GameMainView& screen, int boost)
{
    eng::Layer* layer = screen.getPopLayer();
    if (!layer) return;
    if (eng::Node* old = layer->getChildByTag(kNoticeTag)) old->removeFromParent();
    char text[64];
    // The gems held now choose the wording: with 3 gems, a boost of 3 reads "Boost x3 off" and a
    // boost of 4 "Not enough gems for boost x4".
    if (SpinBoost::affords(boost, gems())) {
        std::snprintf(text, sizeof text, "Boost x%d off", boost);
    } else {
        std::snprintf(text, sizeof text, "Not enough gems for boost x%d", boost);
    }
    auto* label = new ZKLabel();
    label->createView(text, kNoticeFont, kNoticeSize);
    label->setColor(kNoticeColor);
    label->setPosition(kNoticePos);
    layer->addChild(label, 0, kNoticeTag);
    label->runAction(eng::Sequence::create({
        eng::DelayTime::create(kNoticeSeconds),
        eng::FadeOut::create(kNoticeFade),
        eng::RemoveSelf::create(),
    }));
}

} // namespace

bool SpinBoost::affords(int boost, double gemCount)
{
    // Part gems do not count: 2.9 is cut to 2 and cannot pay a boost of 3. Infinity and NaN are
    // refused first, and the comparison stays in double, so a huge count is never converted to
    // int.
    return std::isfinite(gemCount) && boost <= std::trunc(gemCount);
}

void SpinBoost::chargeSpin(GameMainView& screen)
{
    switch (SpinSettlement::game().chargeBoost(DataCenter::getInst()->getLevelData()->getBoost())) {
    case EBoostCharge::None: return;
    case EBoostCharge::NotCovered: drop(screen); return;
    case EBoostCharge::Charged:
        // Reached only when the settlement has taken the gems, so a refused charge is neither
        // counted nor shown as spent.
        PlayCounters::getInst()->note(EPlayedFeature::BoostedSpins);
        screen.refreshGem();
        return;
    }
}

void SpinBoost::drop(GameMainView& screen)
{
    // Read before the reset below, which would lose the value the log line and the notice need.
    const int boost = DataCenter::getInst()->getLevelData()->getBoost();
    screen.setBoost(kNone);
    // The screen is set to no boost either way; only the announcement depends on one having been
    // active.
    if (!SlotPayout::isActiveBoost(boost)) return;
    eng::logMessage(eng::LogLevel::Info, "boost x%d off: %d gems", boost, static_cast<int>(gems()));
    showOffNotice(screen, boost);
}
