// Fade timing, the colour veil, and the hand-over to the incoming scene.
#include "engine/scene/TransitionFade.h"

#include "engine/render/Renderer.h"
#include "engine/time/App.h"

#include <algorithm>

namespace eng {

// Draws a timed fade from one scene to another and then passes control to the second. Each update
// adds to the elapsed time, and each visit turns that time into which scene is drawn and how
// opaque the colour quad over it is. Both scenes stay retained until the destructor, so either can
// be drawn at any point of the fade.
TransitionFade* TransitionFade::create(float duration, Scene* incoming, const Color3B& color)
{
    App* app = App::instance();
    if (!incoming || !app) return nullptr;
    return autoreleased(new TransitionFade(std::max(duration, 0.f), app->getRunningScene(), incoming, color));
}

TransitionFade::TransitionFade(float duration, Scene* outgoing, Scene* incoming, const Color3B& color)
    : duration_(duration), outgoing_(outgoing), incoming_(incoming), color_(color)
{
    if (outgoing_) outgoing_->retain();
    incoming_->retain();
}

TransitionFade::~TransitionFade()
{
    if (outgoing_) outgoing_->release();
    incoming_->release();
}

void TransitionFade::onEnter()
{
    Scene::onEnter();
    if (!incoming_->isRunning()) incoming_->onEnter();
    scheduleUpdate();
}

void TransitionFade::onExit()
{
    // Replaced by something other than the incoming scene: that one leaves too.
    if (!handedOver_ && incoming_->isRunning()) incoming_->onExit();
    // The base exit runs after the incoming scene's, the reverse of the order in onEnter.
    Scene::onExit();
}

void TransitionFade::update(float dt)
{
    elapsed_ += dt;
    if (handedOver_ || elapsed_ < duration_) return;
    // Set before replaceScene so that an onExit caused by the replacement leaves the incoming
    // scene running; it also stops later updates from replacing again.
    handedOver_ = true;
    if (App* app = App::instance()) app->replaceScene(incoming_);
}

void TransitionFade::visit(Renderer& renderer, const AffineTransform& parentTransform)
{
    // A zero duration gives 1, which avoids the division and shows the incoming scene with no
    // veil.
    const float t = duration_ > 0.f ? std::clamp(elapsed_ / duration_, 0.f, 1.f) : 1.f;
    const bool firstHalf = t < 0.5f;
    Scene* shown = firstHalf ? outgoing_ : incoming_;
    if (shown) shown->visit(renderer, parentTransform);
    // The veil rises to 1 at the midpoint and falls again: with a duration of 2, both 0.5 s and
    // 1.5 s give 0.5, an alpha of 128.
    const float veil = firstHalf ? t * 2.f : (1.f - t) * 2.f;
    const Color4B c(color_, static_cast<uint8_t>(std::clamp(veil, 0.f, 1.f) * 255.f + 0.5f));
    if (c.a == 0) return;
    const Size area = renderer.viewport().designSize();
    const ColorVertex v[6] = {{{0.f, 0.f}, c}, {{area.width, 0.f}, c}, {{area.width, area.height}, c},
                              {{0.f, 0.f}, c}, {{area.width, area.height}, c}, {{0.f, area.height}, c}};
    renderer.drawColorTriangles(v, 6, parentTransform, BlendMode::Alpha);
}

} // namespace eng
