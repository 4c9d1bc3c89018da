// Engine-internal: the OpenGL ES objects behind a GlesRenderer (its program, vertex buffer,
// the atlas pages of small pictures with the white pixel coloured triangles sample, a
// texture of its own for each larger or changing picture) with the batch being gathered
// and a cache of the context's state. Every name here belongs to one context:
// when that context is lost they are forgotten, not deleted, and made again in the next.
// Includes the GLES 2 header: included by backend sources only, never by a public header.
#pragma once

#include "engine/render/GlesAtlas.h"
#include "engine/render/GlesProgram.h"
#include "engine/render/Renderer.h"

#include <unordered_map>
#include <vector>

namespace eng {

/// A clip in frame pixels (origin top left).
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

struct GlesDevice {
    /// Where a texture's pixels are on the device, and how its pixel positions map there:
    /// normalised = offset + pixels × scale.
    struct DeviceTexture {
        GLuint name = 0;     ///< a page or a texture of its own; 0: it cannot be drawn
        unsigned version = 0;
        bool inAtlas = false;
        AtlasSlot slot;
        float u0 = 0.f, v0 = 0.f, du = 0.f, dv = 0.f;
    };

    GlesProgram program;
    GLuint vertexBuffer = 0;
    GlesAtlas atlas;
    DeviceTexture white; ///< one white pixel in the first page
    GLint maxTextureSize = 0;
    std::unordered_map<const Texture*, DeviceTexture> textures;
    // Textures whose device copies went with a lost context; restoreTextures() uploads them.
    std::vector<const Texture*> lostTextures;

    std::vector<GlesVertex> batch;
    GLuint batchTexture = 0;
    BlendMode batchBlend = BlendMode::Alpha;
    std::vector<PixelRect> clips;

    // What the context has bound now, so a draw sets only what changed; reset with every
    // frame, since a host may touch the context between frames.
    GLuint boundTexture = 0;
    int boundBlend = -1;

    GlesDevice() = default;
    GlesDevice(const GlesDevice&) = delete;
    GlesDevice& operator=(const GlesDevice&) = delete;

    /// Makes the program, the vertex buffer and the white pixel in the current context;
    /// false (logged) when the program does not build.
    bool createObjects();
    /// The context is gone: every name is dropped without a GL call, each texture noted for
    /// restoring.
    void forgetObjects();
    /// Deletes every object from the current context.
    void destroyObjects();

    /// True when `texture` has an up-to-date device copy (or is known not to be drawable).
    bool isUploaded(const Texture& texture) const;
    /// The device copy of `texture`, uploaded now when it has none or an old one (counted in
    /// `uploads`); null when it cannot be drawn.
    const DeviceTexture* deviceTextureFor(const Texture& texture, size_t& uploads);
    /// Uploads `texture` into `entry`: into a page while it is small and has never changed,
    /// else into a texture of its own. The texture lets its pixels go once the device holds
    /// them.
    void upload(const Texture& texture, DeviceTexture& entry);
    /// Deletes the device copy of `texture`, if any.
    void forgetTexture(const Texture& texture);

private:
    /// Frees what `entry` holds on the device.
    void release(DeviceTexture& entry);
};

} // namespace eng
