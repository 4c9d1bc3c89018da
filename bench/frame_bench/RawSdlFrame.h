// A recorded frame sent again as raw SDL calls, the way a program would draw the same
// pictures straight on SDL's software renderer: an upright quad is one rectangle copy, an
// upright rectangle of one colour one filled rectangle, anything else is
// SDL_RenderGeometry (quarter-turned triangles split as the engine must, or SDL's
// rectangle shortcut would draw them unturned), a clip is SDL's clip rectangle. Every call
// has the blend mode the engine chose for it: an opaque picture at full colour is copied
// unblended, as any program could. The frame and the textures have the pixel format given
// (RGBA32, what a program loading RGBA pictures gets, or the engine's ARGB8888). Everything
// is converted and uploaded beforehand, so drawFrame() times SDL only.
#pragma once

#include "RecordingRenderer.h"

#include "engine/render/Image.h"

#include <SDL.h>

#include <unordered_map>
#include <vector>

namespace framebench {

class RawSdlFrame {
public:
    /// Converts `recording` for a surface of `width` × `height` pixels of `format`.
    RawSdlFrame(const FrameRecording& recording, int width, int height, Uint32 format);
    ~RawSdlFrame();
    RawSdlFrame(const RawSdlFrame&) = delete;
    RawSdlFrame& operator=(const RawSdlFrame&) = delete;

    bool ready() const { return renderer_ != nullptr; }
    /// Clears the surface and sends every call.
    void drawFrame();
    /// Pixels of the last frame that differ from `frame` (all of them when the sizes differ).
    size_t differingPixels(const eng::Image& frame) const;
    /// The last frame as RGBA.
    eng::Image frameImage() const;
    size_t commandCount() const { return commands_.size(); }

private:
    struct Command {
        enum class Kind { Copy, Fill, Geometry, Clip } kind = Kind::Copy;
        SDL_Texture* texture = nullptr;
        SDL_Rect source{};
        SDL_FRect destination{}; ///< Copy and Fill
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        SDL_Color mod{255, 255, 255, 255}; ///< Copy: colour and alpha modulation; Fill: the colour
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        std::vector<SDL_Vertex> vertices;
        bool clipped = false; ///< Clip: false lifts the clip
        SDL_Rect clip{};
    };

    SDL_Texture* textureFor(const eng::Texture& texture);
    void addTextured(const RecordedCall& call);
    void addColored(const RecordedCall& call);

    Uint32 format_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    eng::Color4B clearColor_;
    std::unordered_map<const eng::Texture*, SDL_Texture*> textures_;
    std::vector<Command> commands_;
    std::vector<SDL_Rect> clips_;
};

} // namespace framebench
