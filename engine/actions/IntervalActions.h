// Interval actions on a node's own properties: position (move, jump), scale, rotation,
// opacity (fade), colour (tint) and plain waiting. "By" actions add to what the node has when
// they start, "to" actions head for a fixed value from there.
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

#include <cstdint>

namespace eng {

// Each action keeps its goal apart from start_, which the constructors leave at a default because
// the node is unknown until startWithTarget. Construction goes through the static create
// functions, as the constructors are not public. MoveTo and RotateTo derive from their "by"
// classes and inherit update, while ScaleBy derives from ScaleTo the other way round. FadeIn and
// FadeOut only fix the end opacity of FadeTo. An action therefore has to be started on a node
// before it is updated.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

protected:
    MoveBy(float duration, const Vec2& delta) : ActionInterval(duration), delta_(delta) {}

    Vec2 delta_;
    Vec2 start_;
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    MoveTo* clone() const override;
    MoveTo* reverse() const override;

private:
    // The distance to end_ depends on where the node stands, so the base gets a zero delta for
    // now. The inherited update knows nothing of end_; startWithTarget is the place to turn it
    // into a delta.
    MoveTo(float duration, const Vec2& position) : MoveBy(duration, Vec2()), end_(position) {}

    Vec2 end_;
};

/// Moves by `delta` while hopping `jumps` parabolic arcs of `height`.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpBy* clone() const override;
    JumpBy* reverse() const override;

private:
    // A jump count below 1 is raised to 1, so 0 or -3 still gives one arc and jumps_ can serve as
    // a divisor. Height is taken as given.
    JumpBy(float duration, const Vec2& delta, float height, int jumps)
        : ActionInterval(duration), delta_(delta), height_(height), jumps_(jumps < 1 ? 1 : jumps) {}

    Vec2 delta_;
    float height_;
    int jumps_;
    Vec2 start_;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;
    ScaleTo* reverse() const override;

protected:
    ScaleTo(float duration, float scaleX, float scaleY) : ActionInterval(duration), end_(scaleX, scaleY) {}

    // This is the absolute scale to reach, which the inherited update also works with when the
    // action is a ScaleBy.
    Vec2 end_;  // x and y scale
    // Holds (0, 0) until the action starts, which is not a usable starting scale.
    Vec2 start_;
};

/// Multiplies the scale the node has when it starts.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor) { return create(duration, factor, factor); }
    static ScaleBy* create(float duration, float factorX, float factorY);
    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;

private:
    // The factors passed to the base are provisional, since end_ means an absolute scale: with
    // factor 2, a node at 0.5 has to end at 1, not 2.
    ScaleBy(float duration, float factorX, float factorY) : ScaleTo(duration, factorX, factorY), factor_(factorX, factorY) {}

    // Kept apart from end_ so that the multiplier survives when end_ is set for a particular node.
    Vec2 factor_;
};

/// Turns by `degrees`, clockwise positive.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

protected:
    RotateBy(float duration, float degrees) : ActionInterval(duration), delta_(degrees) {}

    float delta_;
    float start_ = 0.f;
};

/// Turns to `degrees` the short way round.
class RotateTo : public RotateBy {
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    RotateTo* clone() const override;
    RotateTo* reverse() const override;

private:
    // The turn is unknown until the node's rotation is, hence the zero delta. From 350 to 10 the
    // short way is +20, not -340.
    RotateTo(float duration, float degrees) : RotateBy(duration, 0.f), end_(degrees) {}

    // Stored as given, without bringing it into one full turn, so 270 and -90 stay different
    // values here.
    float end_;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;
    FadeTo* reverse() const override;

protected:
    FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), end_(opacity) {}

    uint8_t end_;
    uint8_t start_ = 255;
};

/// Fades to full opacity; its reverse is FadeOut.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override { return create(getDuration()); }
    // FadeOut is not yet defined at this point, so the body cannot stand here, and the return type
    // stays at the common base FadeTo.
    FadeTo* reverse() const override;

private:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

/// Fades to transparent; its reverse is FadeIn.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override { return create(getDuration()); }
    // The result heads for 255, not for the opacity the node had before: a node at 100 that fades
    // out and then runs the reverse ends fully opaque.
    FadeTo* reverse() const override { return FadeIn::create(getDuration()); }

private:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override;
    TintTo* reverse() const override;

private:
    TintTo(float duration, const Color3B& color) : ActionInterval(duration), end_(color) {}

    Color3B end_;
    // White until the action starts, from the defaults of Color3B.
    Color3B start_;
};

/// Waits; the spacer of sequences.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    // Nothing on the node changes; only the duration matters.
    void update(float /*t*/) override {}
    DelayTime* clone() const override;
    DelayTime* reverse() const override;

private:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

} // namespace eng
