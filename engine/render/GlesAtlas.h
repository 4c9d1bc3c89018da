// Engine-internal: pages of small pictures for the OpenGL ES 2 backend. The game draws its
// symbols, buttons and plates from one file each; packed side by side into a few large
// textures, the consecutive draws of a frame mostly share a texture and go out as one draw
// call. Each picture sits in its page with a one-pixel border copied from its own edge, so
// linear filtering at its edges sees what a texture of its own clamped to its edge would.
// Pages are filled shelf by shelf and deleted once nothing lives in them.
// Includes the GLES 2 header: included by backend sources only.
#pragma once

#include "engine/render/Image.h"

#include <GLES2/gl2.h>

#include <vector>

namespace eng {

/// A new texture name, bound, sampled as the backend samples every picture: linearly (a
/// phone's surface is rarely the design size), clamped to its edges, no mipmaps (what GLES 2
/// allows for pictures of any size).
GLuint makeTextureName();

/// Where a picture lives: its page and its top-left pixel there (inside the border).
struct AtlasSlot {
    GLuint page = 0;
    int x = 0;
    int y = 0;
};

class GlesAtlas {
public:
    /// Pictures larger than this on either side get a texture of their own.
    static constexpr int kLargestSide = 256;
    /// The side of a page, in pixels.
    static constexpr int kPageSide = 1024;

    /// True when a picture of this size belongs in a page.
    static bool fits(int width, int height) { return width <= kLargestSide && height <= kLargestSide; }

    /// Copies `image` (which fits) into a page, a new one when none has room, in the
    /// current context.
    AtlasSlot insert(const Image& image);
    /// The picture in `slot` is no longer drawn; its page goes with its last picture.
    void release(const AtlasSlot& slot);
    /// The context is gone: every page is dropped without a GL call.
    void forget();
    /// Deletes every page from the current context.
    void destroy();
    size_t pageCount() const { return pages_.size(); }

private:
    struct Shelf {
        int y, height, nextX;
    };
    struct Page {
        GLuint texture = 0;
        std::vector<Shelf> shelves;
        int nextY = 0;
        int live = 0;
    };

    /// Room for a `width` × `height` block in `page`, or false.
    static bool place(Page& page, int width, int height, int& x, int& y);

    std::vector<Page> pages_;
    std::vector<uint8_t> bordered_; // the picture with its border, reused between uploads
};

} // namespace eng
