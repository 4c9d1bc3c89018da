// ZKImageMenuItem: what the kit's buttons share. A menu item drawn by one ZKImage child
// at its bottom-left corner, sized like the picture, with a click sound that a tap queues
// in the sound player ("audio/click.mp3" unless changed; none after setSound(nullptr)).
#pragma once

#include "engine/input/MenuItem.h"

#include <string>

class ZKImage;

class ZKImageMenuItem : public eng::MenuItem {
public:
    /// The sound every button starts with.
    static constexpr const char* kDefaultSound = "audio/click.mp3";

    /// The tap sound; null makes the button silent.
    void setSound(const char* name);
    /// Sets the opacity of the item and of its picture.
    void setOpacity(uint8_t opacity) override;
    ZKImage* getImage() const { return image_; }

protected:
    /// Hands the item to the autorelease pool, sets its target and builds the picture.
    void initImageItem(const char* imagePath, eng::Ref* target, eng::MenuHandler selector);
    /// Adds a picture at the bottom-left corner as a child and returns it.
    ZKImage* addImage(const char* imagePath);
    /// Queues the tap sound, if any.
    void queueSound() const;

    ZKImage* image_ = nullptr;  // child; owned through the tree

private:
    std::string sound_;
    bool hasSound_ = false;
};
