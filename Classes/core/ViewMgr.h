// The view manager: starts the first full-screen view and swaps screens, at once or
// through a fade. It remembers which main view is current; the engine's scene tree owns
// the views, and the manager only watches the current one (a view that goes is current no
// longer). It also opens the level map for the screens below the lobby, through the opener
// the application registers.
#pragma once

#include "base/SingletonTemplate.h"

#include "engine/base/Ref.h"

#include <string>

class BaseMainView;

/// How replaceMainView() changes the screen: the transition name and its length.
struct str_replaceView_param {
    std::string type = "Fade";
    float duration = 1.0f;
};

class ViewMgr : public SingletonTemplate<ViewMgr> {
public:
    /// Runs `view` in a new scene as the engine's first scene and makes it current.
    void startMainView(BaseMainView* view);
    /// Shows `view` in a new scene instead of the running one (at once for a zero duration,
    /// else through a fade), makes it current and then posts "main_view_changed".
    void replaceMainView(BaseMainView* view, const str_replaceView_param& param);
    /// The current main view, or null before the first start and once it has gone.
    BaseMainView* getCurrentMainView() const { return currentMainView.get(); }
    /// What opens the level map (the lobby's, registered at launch).
    void setLevelMapOpener(void (*open)()) { levelMapOpener = open; }
    /// Opens the level map through the registered opener; without one it logs an error.
    void openLevelMap();

private:
    friend class SingletonTemplate<ViewMgr>;
    ViewMgr() = default;

    eng::WeakRef<BaseMainView> currentMainView; // the running scene holds it
    void (*levelMapOpener)() = nullptr;
};
