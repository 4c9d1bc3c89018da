// ZKImage set-up: file first, then the sprite-frame cache, then an empty sprite plus a
// message box naming the missing picture.
#include "widgets/ZKImage.h"

#include "engine/base/MessageBox.h"
#include "engine/files/FileUtils.h"

#include <cstdio>
#include <string>

void ZKImage::initView()
{
    autorelease();
}

void ZKImage::createView(const char* path)
{
    initView();
    const std::string name = path ? path : "";
    eng::FileUtils& files = eng::FileUtils::instance();
    // Asking whether the file exists is not a miss, so a frame name costs no missing-file count.
    if (files.isFileExist(name) && initWithFile(name)) return;
    if (initWithSpriteFrameName(name)) return;
    initWithTexture(nullptr);
    files.fullPathForFilename(name); // neither a file nor a frame: a real missing asset
    // The fixed buffer cuts long paths short rather than overrunning.
    char message[64];
    std::snprintf(message, sizeof message, "Image file \"%s\" was not found!", name.c_str());
    eng::showMessageBox(message, "elart");
}
