// Shared set-up of the kit's buttons: picture child, content size, target and sound.
#include "widgets/ZKImageMenuItem.h"

#include "widgets/ZKAudioTools.h"
#include "widgets/ZKImage.h"

// Gives a button its picture, size and tap sound. The picture is built before the size is set,
// because the item takes its content size from it. The sound is only a stored name until
// queueSound passes it to the shared player.
void ZKImageMenuItem::initImageItem(const char* imagePath, eng::Ref* target, eng::MenuHandler selector)
{
    autorelease();
    setTarget(target, selector);
    image_ = addImage(imagePath);
    setContentSize(image_->getContentSize());
    setSound(kDefaultSound);
}

ZKImage* ZKImageMenuItem::addImage(const char* imagePath)
{
    auto* image = new ZKImage();
    image->createView(imagePath);
    image->setAnchorPoint(eng::Vec2(0.f, 0.f));
    image->setPosition(0.f, 0.f);
    addChild(image);
    return image;
}

void ZKImageMenuItem::setSound(const char* name)
{
    // The flag tells null from an empty name, as both leave sound_ empty.
    hasSound_ = name != nullptr;
    sound_ = hasSound_ ? name : "";
}

void ZKImageMenuItem::setOpacity(uint8_t opacity)
{
    MenuItem::setOpacity(opacity);
    if (image_) image_->setOpacity(opacity);
}

void ZKImageMenuItem::queueSound() const
{
    if (hasSound_) ZKAudioTools::getInst()->addPlayEffect(sound_.c_str());
}
