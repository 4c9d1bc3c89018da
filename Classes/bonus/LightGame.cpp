// The lamp count, the lamp sounds, the silent period and opening the question.
#include "bonus/LightGame.h"

#include "base/PlayCounters.h"
#include "base/ZKSceneTools.h"
#include "bonus/LightAskPop.h"
#include "bonus/LightGameView.h"
#include "core/GameScreenServices.h"

#include "engine/audio/AudioEngine.h"

#include <cstdio>

namespace {

constexpr const char* kLightSound = "audio/light%d.mp3";
constexpr const char* kLightOffSound = "audio/light_off.mp3";

} // namespace

// Without reels the new row gets no parent and the link is given null, so getView() and
// popAskMenu() find nothing; the count still restarts.
void LightGame::show(eng::Node* reels, GameScreenServices* holder)
{
    auto* lamps = new LightGameView();
    lamps->initView();
    if (reels) reels->addChild(lamps);
    link.attach(reels ? lamps : nullptr, holder);
    lightNum = 0;
}

void LightGame::light()
{
    if (lightNum >= kMaxLights) return;
    // The count before the increment is the index of the next lamp, and after it the number of the
    // sound: with two lit, lamp 2 lights and light3.mp3 plays. Without a row the count and the
    // sound still advance.
    if (LightGameView* lamps = link.view()) lamps->light(lightNum);
    lightNum += 1;
    char sound[32];
    std::snprintf(sound, sizeof sound, kLightSound, static_cast<int>(lightNum));
    eng::AudioEngine::instance().playEffect(sound, false);
}

void LightGame::clearLight()
{
    LightGameView* lamps = link.view();
    if (!lamps) return;
    // Read before darkening, since hasOneLight() looks at the very lamp that clearLight() turns
    // off.
    const bool wasLit = lamps->hasOneLight();
    lamps->clearLight();
    if (wasLit) eng::AudioEngine::instance().playEffect(kLightOffSound, false);
}

void LightGame::startTimeDontAsk()
{
    dontAsk = true;
    comboCount = 0;
}

void LightGame::update(float dt)
{
    if (!dontAsk) return;
    // The time is tested before dt is added, so the silence ends on the first update after 900
    // seconds are reached.
    if (dontAskElapsed < kDontAskSeconds) {
        dontAskElapsed += dt;
    } else {
        dontAskElapsed = 0.f;
        dontAsk = false;
    }
}

void LightGame::popAskMenu()
{
    GameScreenServices* screen = link.screen();
    if (!screen) return; // no screen to ask on and no flow waiting for the answer
    auto* pop = new LightAskPop(*screen);
    pop->createView(EPopEffect::PopIn, true);
    pop->setPosition(ZKSceneTools::getMidPos(pop));
    screen->getPopLayer()->addChild(pop);
    // The price goes into the message label, which must exist by now. With two extra spins in a
    // row already bought it reads 6 gems.
    pop->setGemNeed(getRetryNeedGem());
    PlayCounters::getInst()->note(EPlayedFeature::Lamps);
}
