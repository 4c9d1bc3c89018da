// ZKImage: the kit's picture. A sprite made from a picture file or, failing that, from a
// named sprite frame; when neither exists it stays an empty (invisible but usable) sprite
// and the player is told which picture is missing.
#pragma once

#include "engine/scene/Sprite.h"

class ZKImage : public eng::Sprite {
public:
    /// Hands the new object to the autorelease pool: the parent it is added to owns it.
    void initView();
    /// initView(), then shows `path` as a file, else as a cached frame, else nothing and
    /// reports the missing picture in a message box.
    void createView(const char* path);
};
