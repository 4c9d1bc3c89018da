// Scene switching for full-screen views. The new view becomes current as soon as it is
// requested, while a fade still shows the old one, so "main_view_changed" handlers that ask
// for the current view see the new screen.
#include "core/ViewMgr.h"

#include "base/EventsManager.h"
#include "core/BaseView.h"

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "engine/time/App.h"

namespace {

// A new scene holding `view`; the scene is autoreleased and owns the view from here on.
eng::Scene* sceneWith(BaseMainView* view)
{
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(view);
    return scene;
}

// The scene App should switch to: `scene` itself, or a fade leading to it.
eng::Scene* transitionTo(eng::Scene* scene, const str_replaceView_param& param)
{
    if (param.duration <= 0.0f) return scene;
    if (param.type == "Fade") {
        if (eng::Scene* fade = eng::TransitionFade::create(param.duration, scene)) return fade;
        return scene;
    }
    // Only "Fade" is ever requested; any other name still changes the screen, just at once.
    eng::logMessage(eng::LogLevel::Warning, "unknown transition %s, replacing at once", param.type.c_str());
    return scene;
}

} // namespace

void ViewMgr::startMainView(BaseMainView* view)
{
    eng::App* app = eng::App::instance();
    if (!view || !app) {
        eng::logMessage(eng::LogLevel::Error, "startMainView: no view or no application");
        return;
    }
    app->runWithScene(sceneWith(view));
    currentMainView = view;
}

void ViewMgr::replaceMainView(BaseMainView* view, const str_replaceView_param& param)
{
    eng::App* app = eng::App::instance();
    if (!view || !app) {
        eng::logMessage(eng::LogLevel::Error, "replaceMainView: no view or no application");
        return;
    }
    app->replaceScene(transitionTo(sceneWith(view), param));
    currentMainView = view;
    CEventsManager::getInst()->dispatchEvent("main_view_changed", nullptr, -1.0f);
}

void ViewMgr::openLevelMap()
{
    if (!levelMapOpener) {
        eng::logMessage(eng::LogLevel::Error, "no level map to open: none was registered");
        return;
    }
    levelMapOpener();
}
