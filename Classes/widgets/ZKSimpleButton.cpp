// ZKSimpleButton: pressed, released and disabled tints of the picture, sound on tap.
#include "widgets/ZKSimpleButton.h"

#include "widgets/ZKImage.h"

void ZKSimpleButton::createView(const char* imagePath, eng::Ref* target, eng::MenuHandler selector)
{
    initImageItem(imagePath, target, selector);
}

void ZKSimpleButton::selected()
{
    MenuItem::selected();
    // The pressed tint replaces the resting one instead of blending with it, so unselected() can
    // restore the picture from restColor_ alone.
    if (image_) image_->setColor(kPressedColor);
}

void ZKSimpleButton::unselected()
{
    MenuItem::unselected();
    if (image_) image_->setColor(restColor_);
}

void ZKSimpleButton::setRestColor(const eng::Color3B& color)
{
    restColor_ = color;
    // A disabled button keeps its disabled tint; the stored colour appears once setEnabled(true)
    // applies it.
    if (image_ && isEnabled()) image_->setColor(restColor_);
}

void ZKSimpleButton::activate()
{
    if (!isEnabled()) return;
    queueSound();
    MenuItem::activate();
}

void ZKSimpleButton::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    if (image_) image_->setColor(enabled ? restColor_ : disabledColor_);
}
