// Bitmap-font loading: parse the description, then load each page beside the .fnt file.
#include "engine/text/BitmapFont.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

#include <memory>
#include <unordered_map>

namespace eng {

BitmapFont::~BitmapFont()
{
    for (Texture* page : pages) page->release();
}

const BitmapFont* BitmapFont::load(const std::string& fntFile)
{
    // Fonts never go away, so their textures (retained below) stay valid too.
    static std::unordered_map<std::string, std::unique_ptr<BitmapFont>> fonts;
    auto found = fonts.find(fntFile);
    if (found != fonts.end()) return found->second.get();

    std::string text;
    if (!FileUtils::instance().readFile(fntFile, text)) return nullptr;
    auto font = std::make_unique<BitmapFont>();
    if (!parseFnt(text, font->description)) {
        logMessage(LogLevel::Warning, "\"%s\" is not a bitmap font description", fntFile.c_str());
        return nullptr;
    }
    size_t slash = fntFile.find_last_of('/');
    std::string folder = slash == std::string::npos ? "" : fntFile.substr(0, slash + 1);
    for (const std::string& page : font->description.pages) {
        Texture* texture = TextureCache::instance().addImage(folder + page);
        if (!texture) return nullptr;
        texture->retain();
        font->pages.push_back(texture);
    }
    return fonts.emplace(fntFile, std::move(font)).first->second.get();
}

} // namespace eng
