// The link's two looks and the animation between them.
#include "lobby/MainMenuPathNode.h"

#include "engine/actions/Actions.h"

namespace {

// The lit picture starts 60 points above its place, invisible.
const eng::Vec2 kLitStart{15.f, 75.f};
const eng::Vec2 kLitRest{15.f, 15.f};

} // namespace

void MainMenuPathNode::createView()
{
    ZKImage::createView(kUnlitPicture);
}

void MainMenuPathNode::displayOpen()
{
    if (litImage) return; // lit once; a second call would stack a second picture
    litImage = new ZKImage();
    litImage->createView(kLitPicture);
    litImage->setPosition(kLitStart);
    litImage->setOpacity(0);
    addChild(litImage);
    litImage->runAction(eng::Spawn::create({
        eng::MoveTo::create(kLightSeconds, kLitRest),
        eng::FadeIn::create(kLightSeconds),
    }));
}
