// View construction, and the back-key registration of full-screen views (a view hears the
// key only between entering and leaving the running scene).
#include "core/BaseView.h"


void BaseView::createView()
{
    autorelease();
    setupRequestView();
}

void BaseMainView::createView(eng::Layer* layer)
{
    createView();
    addChild(layer);
}

void BaseMainView::setKeypadEnabled(bool enabled)
{
    keypadEnabled = enabled;
    if (!isRunning()) return;
    if (enabled) {
        eng::KeypadDispatcher::instance().addHandler(this);
    } else {
        eng::KeypadDispatcher::instance().removeHandler(this);
    }
}

void BaseMainView::onEnter()
{
    BaseView::onEnter();
    if (keypadEnabled) eng::KeypadDispatcher::instance().addHandler(this);
}

void BaseMainView::onExit()
{
    eng::KeypadDispatcher::instance().removeHandler(this);
    BaseView::onExit();
}

BaseMainView::~BaseMainView()
{
    eng::KeypadDispatcher::instance().removeHandler(this);
}
