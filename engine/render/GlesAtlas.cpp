// Shelf packing of small pictures into pages, with a border copied from each picture's edge.
#include "engine/render/GlesAtlas.h"

#include <algorithm>
#include <cstring>

namespace eng {

// Leaves the new texture bound, which insert relies on for its glTexImage2D call. The linear
// minifying filter matters: GL's default expects mipmaps, and without them the texture would be
// incomplete.
GLuint makeTextureName()
{
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return name;
}

// Takes the first shelf that is tall and wide enough, else opens one below the last. A 66 × 34
// picture on a shelf 40 high with nextX 100 goes to x 100 and moves nextX to 166. The outputs are
// written only on success.
bool GlesAtlas::place(Page& page, int width, int height, int& x, int& y)
{
    for (Shelf& shelf : page.shelves) {
        if (height <= shelf.height && shelf.nextX + width <= kPageSide) {
            x = shelf.nextX;
            y = shelf.y;
            shelf.nextX += width;
            return true;
        }
    }
    if (page.nextY + height > kPageSide) return false;
    page.shelves.push_back(Shelf{page.nextY, height, width});
    x = 0;
    y = page.nextY;
    page.nextY += height;
    return true;
}

// The picture must not be empty, and with its border it must fit a fresh page. A 64 × 32 picture
// takes 66 × 34, and the slot points past the border to the picture itself.
AtlasSlot GlesAtlas::insert(const Image& image)
{
    const int w = image.width + 2, h = image.height + 2;
    int x = 0, y = 0;
    auto page = std::find_if(pages_.begin(), pages_.end(), [&](Page& candidate) { return place(candidate, w, h, x, y); });
    if (page == pages_.end()) {
        Page fresh;
        fresh.texture = makeTextureName();
        // Transparent to begin with, so nothing undefined is ever sampled.
        std::vector<uint8_t> clear(static_cast<size_t>(kPageSide) * kPageSide * 4, 0);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kPageSide, kPageSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
        pages_.push_back(std::move(fresh));
        page = std::prev(pages_.end());
        place(*page, w, h, x, y);
    }
    // The picture with each edge row and column repeated once around it.
    bordered_.resize(static_cast<size_t>(w) * h * 4);
    const size_t rowBytes = static_cast<size_t>(image.width) * 4;
    for (int row = 0; row < h; ++row) {
        // For a height of 32, rows 0 to 33 copy picture rows 0, 0, 1 and so on to 31, 31. Linear
        // filtering at the edge then blends with the picture's own colour, not a neighbour's.
        const int from = std::clamp(row - 1, 0, image.height - 1);
        uint8_t* out = bordered_.data() + static_cast<size_t>(row) * w * 4;
        const uint8_t* in = image.rgba.data() + static_cast<size_t>(from) * rowBytes;
        std::memcpy(out, in, 4);
        std::memcpy(out + 4, in, rowBytes);
        std::memcpy(out + 4 + rowBytes, in + rowBytes - 4, 4);
    }
    glBindTexture(GL_TEXTURE_2D, page->texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bordered_.data());
    ++page->live;
    return AtlasSlot{page->texture, x + 1, y + 1};
}

// Space is not reused picture by picture: the page goes, texture and all, when its last picture is
// released. A slot whose page is not found is ignored.
void GlesAtlas::release(const AtlasSlot& slot)
{
    auto page = std::find_if(pages_.begin(), pages_.end(), [&](const Page& p) { return p.texture == slot.page; });
    if (page == pages_.end() || --page->live > 0) return;
    glDeleteTextures(1, &page->texture);
    pages_.erase(page);
}

// Makes no GL calls, so unlike destroy it needs no current context.
void GlesAtlas::forget()
{
    pages_.clear();
}

void GlesAtlas::destroy()
{
    for (Page& page : pages_) glDeleteTextures(1, &page.texture);
    pages_.clear();
}

} // namespace eng
