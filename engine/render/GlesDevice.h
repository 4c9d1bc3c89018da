// Engine-internal: the OpenGL ES objects behind a GlesRenderer (its program, vertex buffer,
// the white pixel coloured triangles sample, one texture per Texture drawn) with the batch
// being gathered and a cache of the context's state. Every name here belongs to one context:
// when that context is lost they are forgotten, not deleted, and made again in the next.
// Includes the GLES 2 header: included by backend sources only, never by a public header.
#pragma once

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
    struct DeviceTexture {
        GLuint name = 0;     ///< 0: the picture cannot be uploaded (too large for the device)
        unsigned version = 0;
    };

    GlesProgram program;
    GLuint vertexBuffer = 0;
    GLuint white = 0;
    GLint maxTextureSize = 0;
    std::unordered_map<const Texture*, DeviceTexture> textures;
    // Textures whose device copies went with a lost context; restoreTextures() uploads them.
    std::vector<const Texture*> lostTextures;

    std::vector<GlesVertex> batch;
    const Texture* batchSource = nullptr; ///< null: coloured triangles (the white pixel)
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

    /// The device copy of `texture`, uploaded now when it has none or an old one (counted in
    /// `uploads`); 0 when it cannot be drawn.
    GLuint deviceTextureFor(const Texture& texture, size_t& uploads);
    /// Uploads `texture` into `entry`, making its name when it has none; the texture lets
    /// its pixels go once the device holds them.
    void upload(const Texture& texture, DeviceTexture& entry);
    /// Deletes the device copy of `texture`, if any.
    void forgetTexture(const Texture& texture);
};

} // namespace eng
