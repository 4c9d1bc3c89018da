// The two base classes of every view. BaseView is a layer that builds its children in
// setupRequestView() once createView() has handed it to the autorelease pool, so the parent
// it is added to becomes its owner. BaseMainView is the base of the full-screen views that
// ViewMgr shows; it also receives the back key while it is on screen and asked to.
#pragma once

#include "engine/input/KeypadDispatcher.h"
#include "engine/scene/Layer.h"

class BaseView : public eng::Layer {
public:
    /// Autoreleases the view and builds its children through setupRequestView().
    void createView();
    /// Builds the view's children; runs once, inside createView().
    virtual void setupRequestView() {}
};

class BaseMainView : public BaseView, public eng::BackKeyHandler {
public:
    using BaseView::createView;
    /// createView(), then `layer` is added as a child.
    void createView(eng::Layer* layer);

    /// While enabled and in the running scene, the back key reaches onBackKey().
    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled; }
    /// The back key was pressed; full-screen views that enable the keypad override it.
    void onBackKey() override {}
    /// The layer that holds this screen's dialogs; null when they go on the screen itself.
    virtual eng::Layer* getPopLayer() const { return nullptr; }

    void onEnter() override;
    void onExit() override;

protected:
    ~BaseMainView() override;

private:
    bool keypadEnabled = false;
};
