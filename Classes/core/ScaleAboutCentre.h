// Runs a scaling action on a node so that the node grows and shrinks about the centre of its
// content box, whatever its anchor. Pop-ups are placed by their bottom-left corner (their
// anchor stays (0, 0)), and the engine pivots scaling on the anchor; this action moves the
// node with each step so that its centre stays put. Its position keeps meaning "where the
// node rests at full size": a placement made while the action runs is adopted, not undone.
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

class ScaleAboutCentre : public eng::ActionInterval {
public:
    /// Wraps `scaling` (retained); null when it is null.
    static ScaleAboutCentre* create(eng::ActionInterval* scaling);

    void startWithTarget(eng::Node* target) override;
    void update(float t) override;
    void stop() override;
    ScaleAboutCentre* clone() const override;
    ScaleAboutCentre* reverse() const override;

protected:
    ~ScaleAboutCentre() override;

private:
    explicit ScaleAboutCentre(eng::ActionInterval* inner);
    // Moves the target so that its centre is where it would be at full size.
    void keepCentre();

    eng::ActionInterval* scaling;  // retained
    eng::Vec2 restingPosition;     // the target's position at full size
    eng::Vec2 lastPlaced;          // the position this action gave the target last
};
