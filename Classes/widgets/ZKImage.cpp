// ZKImage set-up: file first, then the sprite-frame cache, then an empty sprite plus a
// message box naming the missing picture.
#include "ZKImage.h"

#include "engine/base/MessageBox.h"

#include <cstdio>

void ZKImage::initView()
{
    autorelease();
}

void ZKImage::createView(const char* path)
{
    initView();
    const char* name = path ? path : "";
    if (initWithFile(name) || initWithSpriteFrameName(name)) return;
    initWithTexture(nullptr);
    // The fixed buffer cuts long paths short rather than overrunning.
    char message[64];
    std::snprintf(message, sizeof message, "Image file \"%s\" was not found!", name);
    eng::showMessageBox(message, "elart");
}
