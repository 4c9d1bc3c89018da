// The centre-keeping wrapper around a scaling action.
#include "core/ScaleAboutCentre.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

ScaleAboutCentre* ScaleAboutCentre::create(eng::ActionInterval* scaling)
{
    if (!scaling) {
        eng::logMessage(eng::LogLevel::Error, "ScaleAboutCentre: null action");
        return nullptr;
    }
    return eng::autoreleased(new ScaleAboutCentre(scaling));
}

ScaleAboutCentre::ScaleAboutCentre(eng::ActionInterval* inner)
    : eng::ActionInterval(inner->getDuration()), scaling(inner)
{
    scaling->retain();
}

ScaleAboutCentre::~ScaleAboutCentre()
{
    scaling->release();
}

void ScaleAboutCentre::startWithTarget(eng::Node* target)
{
    eng::ActionInterval::startWithTarget(target);
    scaling->startWithTarget(target);
    restingPosition = target->getPosition();
    lastPlaced = restingPosition;
    keepCentre();
}

void ScaleAboutCentre::update(float t)
{
    scaling->update(t);
    keepCentre();
}

void ScaleAboutCentre::stop()
{
    scaling->stop();
    eng::ActionInterval::stop();
}

void ScaleAboutCentre::keepCentre()
{
    eng::Node* node = getTarget();
    // Somebody else placed the node since the last step: that is where it rests now.
    if (node->getPosition() != lastPlaced) restingPosition = node->getPosition();
    // The centre sits at position + scale × (½ − anchor) × size; at full size that is
    // restingPosition + (½ − anchor) × size, so the difference is made up here.
    const eng::Size& size = node->getContentSize();
    const eng::Vec2& anchor = node->getAnchorPoint();
    const eng::Vec2 offset((1.f - node->getScaleX()) * (0.5f - anchor.x) * size.width,
                           (1.f - node->getScaleY()) * (0.5f - anchor.y) * size.height);
    lastPlaced = restingPosition + offset;
    node->setPosition(lastPlaced);
}

ScaleAboutCentre* ScaleAboutCentre::clone() const
{
    return create(scaling->clone());
}

ScaleAboutCentre* ScaleAboutCentre::reverse() const
{
    return create(scaling->reverse());
}
