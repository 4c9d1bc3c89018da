// Layer and Scene: full-screen nodes sized from the application's design resolution.
#include "engine/scene/Layer.h"

#include "engine/scene/Scene.h"
#include "engine/time/App.h"

namespace eng {

namespace {

// Both cover the design area; without an application (bare tests) they start empty.
void coverDesignArea(Node& node)
{
    node.setAnchorPoint(Vec2(0.f, 0.f));
    if (const App* app = App::instance()) node.setContentSize(app->getWinSize());
}

} // namespace

Layer* Layer::create()
{
    return autoreleased(new Layer());
}

Layer::Layer()
{
    coverDesignArea(*this);
}

Scene* Scene::create()
{
    return autoreleased(new Scene());
}

Scene::Scene()
{
    coverDesignArea(*this);
}

} // namespace eng
