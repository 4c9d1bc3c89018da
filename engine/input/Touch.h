// One finger (or the mouse) on the screen, in design points.
#pragma once

#include "engine/base/Geometry.h"

namespace eng {

struct Touch {
    int id = 0;
    Vec2 location;      ///< where the finger is now
    Vec2 previous;      ///< where it was at the last event
    Vec2 start;         ///< where it went down

    /// Movement since the last event.
    Vec2 delta() const { return location - previous; }
};

/// A receiver of touches at a priority. onTouchBegan claims a touch by returning true;
/// only a claimed touch is followed by moved / ended / cancelled calls to that handler.
class TouchHandler {
public:
    virtual ~TouchHandler() = default;
    virtual bool onTouchBegan(const Touch& touch) = 0;
    virtual void onTouchMoved(const Touch& touch) { (void)touch; }
    virtual void onTouchEnded(const Touch& touch) { (void)touch; }
    virtual void onTouchCancelled(const Touch& touch) { onTouchEnded(touch); }
};

} // namespace eng
