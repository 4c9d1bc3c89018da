// TransitionFade: the scene shown while one scene replaces another. The first half fades
// the outgoing scene to a colour, the second half fades the incoming scene in from it;
// then the incoming scene replaces the transition. The incoming scene enters when the
// transition does (it is current, and runs, during the fade); the outgoing one is only
// drawn. Use: app.replaceScene(TransitionFade::create(1.0f, next)).
#pragma once

#include "engine/scene/Scene.h"

namespace eng {

class TransitionFade : public Scene {
public:
    /// An autoreleased fade of `duration` seconds through `color` from the running scene
    /// to `incoming` (both retained); null without an incoming scene or an App.
    static TransitionFade* create(float duration, Scene* incoming, const Color3B& color = Color3B::black());

    Scene* getIncomingScene() const { return incoming_; }
    float getDuration() const { return duration_; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;

protected:
    ~TransitionFade() override;

private:
    TransitionFade(float duration, Scene* outgoing, Scene* incoming, const Color3B& color);

    float duration_;
    float elapsed_ = 0.f;
    Scene* outgoing_;  // retained, may be null
    Scene* incoming_;  // retained
    Color3B color_;
    bool handedOver_ = false;
};

} // namespace eng
