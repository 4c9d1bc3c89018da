// ScreenLink: what a process-wide feature game keeps of the view it built on a game screen:
// the view and that screen's services, watched rather than owned (the screen's node tree
// owns the view). Both read null from the moment the view or the screen has gone, so no
// view has to unhook itself from its game as it is destroyed.
#pragma once

#include "core/GameScreenServices.h"

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

template <class View>
class ScreenLink {
public:
    /// Links `view`, built on `screen`; a null view links nothing.
    void attach(View* view, GameScreenServices* screen)
    {
        view_ = view;
        screen_ = view ? screen : nullptr;
        screenNode_ = screen_ ? screen_->getScreenNode() : nullptr;
    }
    /// Links nothing any more.
    void clear() { attach(nullptr, nullptr); }

    /// The view while it lives, else null.
    View* view() const { return view_.get(); }
    /// The services of the view's screen while the view and the screen both live, else null.
    GameScreenServices* screen() const { return view_.get() && screenNode_.get() ? screen_ : nullptr; }

private:
    eng::WeakRef<View> view_;
    eng::WeakRef<eng::Node> screenNode_;
    GameScreenServices* screen_ = nullptr;
};
