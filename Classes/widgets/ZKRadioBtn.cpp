// ZKRadioBtn tints and tap order; ZKRadioBtnGroup's single choice.
#include "widgets/ZKRadioBtn.h"

#include "widgets/ZKImage.h"

#include <algorithm>

void ZKRadioBtn::createView(const char* imagePath, const char* overlayPath, ZKRadioBtnGroup* group,
                            eng::Ref* target, eng::MenuHandler selector)
{
    initImageItem(imagePath, target, selector);
    if (overlayPath) overlay_ = addImage(overlayPath);
    group_ = group;
    slt_ = false;
    // The flag is written directly and the picture refreshed here, because setSlt(false) returns
    // early on an unchanged flag and would leave a new button without its idle look.
    refreshColor();
    if (group_) group_->addRadioBtn(this);
}

void ZKRadioBtn::createView(const char* imagePath, ZKRadioBtnGroup* group, eng::Ref* target,
                            eng::MenuHandler selector)
{
    createView(imagePath, nullptr, group, target, selector);
}

void ZKRadioBtn::refreshColor()
{
    if (!image_) return;
    if (!isEnabled()) {
        image_->setColor(slt_ ? kSelectedDisabledColor : kIdleDisabledColor);
    } else if (overlay_) {
        overlay_->setVisible(slt_);
    } else {
        image_->setColor(slt_ ? kSelectedColor : kIdleColor);
    }
}

void ZKRadioBtn::setSlt(bool selected)
{
    // Unchanged state ends here, so the group can call this on each of its buttons and only those
    // that change are redrawn.
    if (slt_ == selected) return;
    slt_ = selected;
    refreshColor();
}

void ZKRadioBtn::setEnabled(bool enabled)
{
    if (isEnabled() == enabled) return;
    MenuItem::setEnabled(enabled);
    refreshColor();
}

void ZKRadioBtn::activate()
{
    if (!isEnabled()) return;
    // The callback may close the panel holding this button; stay alive until the tap is done.
    retain();
    queueSound();
    MenuItem::activate();
    if (group_) group_->setSlt(this);
    release();
}

void ZKRadioBtnGroup::addRadioBtn(ZKRadioBtn* btn)
{
    buttons_.push_back(btn);
}

void ZKRadioBtnGroup::removeRadioBtn(ZKRadioBtn* btn)
{
    auto found = std::find(buttons_.begin(), buttons_.end(), btn);
    if (found != buttons_.end()) buttons_.erase(found);
}

void ZKRadioBtnGroup::setSlt(ZKRadioBtn* btn)
{
    // The loop runs on after a match because the remaining buttons still have to be released. With
    // buttons A, B, C and A chosen, setSlt(C) releases A, leaves B alone, chooses C and sets the
    // index to 2. A pointer that matches nothing never reaches the index assignment.
    for (size_t i = 0; i < buttons_.size(); ++i) {
        const bool chosen = buttons_[i] == btn;
        buttons_[i]->setSlt(chosen);
        if (chosen) sltIndex_ = static_cast<int>(i);
    }
}

void ZKRadioBtnGroup::setSltByIndex(int index)
{
    // With three buttons, 0 to 2 pass; -1 and 3 turn into a null pointer.
    const bool inside = index >= 0 && static_cast<size_t>(index) < buttons_.size();
    setSlt(inside ? buttons_[static_cast<size_t>(index)] : nullptr);
}
