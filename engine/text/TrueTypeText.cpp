// SDL2_ttf text rendering: lines broken at '\n' and (with a box width) between words,
// each rendered blended and copied into one picture at its alignment.
#include "engine/text/TrueTypeText.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/SdlSurface.h"
#include "engine/text/LabelTTF.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_set>
#include <vector>

namespace eng {
namespace {

// Renders text into a white picture whose alpha carries the glyph shapes. renderText() gets a font
// from openFont(), splits the text with breakLines(), sizes the picture from the box or the
// measured lines, then renders each non-empty line and copies it in with blitWhite(). Fonts are
// cached by file and clamped pixel size and stay owned by the cache, so callers must not close
// them. The cache and the list of reported files are function statics without a lock, which ties
// this code to one thread.
constexpr int kMaxPixelSize = 512;

// Fonts stay open for the life of the process: a few files at a few sizes.
struct OpenFonts {
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    ~OpenFonts()
    {
        // Fonts have to be closed while SDL2_ttf is still initialised, so this comes before
        // TTF_Quit.
        for (auto& [key, font] : fonts) TTF_CloseFont(font);
        if (TTF_WasInit()) TTF_Quit();
    }
};

// Returns a cached font or opens it, starting SDL2_ttf on first use. Null means failure; failures
// are not cached, so a later call tries again.
TTF_Font* openFont(const std::string& fontFile, int pixelSize)
{
    static OpenFonts open;
    auto& fonts = open.fonts;
    static std::unordered_set<std::string> reported;
    if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
    auto key = std::make_pair(fontFile, pixelSize);
    auto found = fonts.find(key);
    if (found != fonts.end()) return found->second;
    std::string path = FileUtils::instance().fullPathForFilename(fontFile);
    TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        // insert() reports true just for the first failure of a file, which keeps a label that
        // changes every frame from flooding the log.
        if (reported.insert(fontFile).second) {
            logMessage(LogLevel::Warning, "cannot open font %s: %s", fontFile.c_str(), TTF_GetError());
        }
        return nullptr;
    }
    fonts.emplace(key, font);
    return font;
}

int widthOf(TTF_Font* font, const std::string& text)
{
    int w = 0, h = 0;
    // Empty text and a failed measurement both count as width 0.
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

void breakLines(TTF_Font* font, const std::string& text, float wrapWidth, std::vector<std::string>& lines)
{
    size_t start = 0;
    // With <=, empty text gives one empty line, and a final '\n' adds another.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string paragraph = text.substr(start, end - start);
        start = end + 1;
        if (wrapWidth <= 0.f) {
            lines.push_back(paragraph);
            continue;
        }
        std::string line;
        size_t wordStart = 0;
        while (wordStart <= paragraph.size()) {
            size_t wordEnd = paragraph.find(' ', wordStart);
            if (wordEnd == std::string::npos) wordEnd = paragraph.size();
            std::string word = paragraph.substr(wordStart, wordEnd - wordStart);
            std::string candidate = line.empty() ? word : line + " " + word;
            // The test for an empty line lets a word wider than the box stand alone instead of
            // pushing a blank line first. At wrap width 100, with "aa bb" at 85 and "aa bb cc" at
            // 125, "aa bb" is pushed and "cc" starts the next line.
            if (!line.empty() && static_cast<float>(widthOf(font, candidate)) > wrapWidth) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
            wordStart = wordEnd + 1;
        }
        lines.push_back(line);
    }
}

void blitWhite(const Image& line, int x, int y, Image& out)
{
    for (int row = 0; row < line.height; ++row) {
        for (int col = 0; col < line.width; ++col) {
            Color4B p = line.pixel(col, row);
            // Fully transparent pixels are skipped so that a line's empty margin does not erase
            // pixels of a neighbouring line it overlaps.
            if (p.a > 0) out.setPixel(x + col, y + row, Color4B(255, 255, 255, p.a));
        }
    }
}

} // namespace

std::string fontFileFor(const std::string& fontName)
{
    // The length test keeps size() - 4 from wrapping around and rejects a bare ".ttf". The
    // comparison is case-sensitive, so a name ending in ".TTF" gets the system font.
    const bool isTtf = fontName.size() > 4 && fontName.compare(fontName.size() - 4, 4, ".ttf") == 0;
    if (isTtf && FileUtils::instance().isFileExist(fontName)) return fontName;
    return LabelTTF::kSystemFontFile;
}

bool renderText(const std::string& text, const TextLayout& layout, Image& out)
{
    out = Image();
    TTF_Font* font = openFont(layout.fontFile, std::clamp(layout.pixelSize, 1, kMaxPixelSize));
    if (!font) return false;
    std::vector<std::string> lines;
    breakLines(font, text, layout.box.width, lines);
    const int lineSkip = TTF_FontLineSkip(font);
    int widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, widthOf(font, line));
    const int textHeight = lineSkip * static_cast<int>(lines.size());
    // Fractional boxes are rounded up, 100.2 giving 101, so the picture covers the whole box.
    const int boxW = layout.box.width > 0.f ? static_cast<int>(std::ceil(layout.box.width)) : widest;
    const int boxH = layout.box.height > 0.f ? static_cast<int>(std::ceil(layout.box.height)) : textHeight;
    if (text.empty() && layout.box.width <= 0.f) return true; // nothing to draw, size 0 × 0
    // The transparent background is white too, so blending between neighbouring pixels does not
    // darken glyph edges.
    out = Image::filled(boxW, boxH, Color4B(255, 255, 255, 0));
    int y = 0;
    // In a box of height 100, text of height 60 starts at row 20 when centred and row 40 at the
    // bottom.
    if (layout.verticalAlignment == VerticalTextAlignment::Center) y = (boxH - textHeight) / 2;
    if (layout.verticalAlignment == VerticalTextAlignment::Bottom) y = boxH - textHeight;
    const SDL_Color white{255, 255, 255, 255};
    for (const std::string& line : lines) {
        if (!line.empty()) {
            Image rendered;
            SDL_Surface* surface = TTF_RenderUTF8_Blended(font, line.c_str(), white);
            if (imageFromSurface(surface, rendered)) {
                int x = 0;
                if (layout.alignment == TextAlignment::Center) x = (boxW - rendered.width) / 2;
                if (layout.alignment == TextAlignment::Right) x = boxW - rendered.width;
                blitWhite(rendered, x, y, out);
            }
            if (surface) SDL_FreeSurface(surface);
        }
        // Empty lines and lines that failed to render still take up their height.
        y += lineSkip;
    }
    return true;
}

} // namespace eng
