// Scaling whole, clipping, and the three ways a copy is blended.
#include "engine/render/PictureCopy.h"

#include "engine/render/DrawList.h"
#include "engine/render/SurfaceBlend.h"

#include <algorithm>
#include <cstring>

namespace eng {
namespace {

// Puts part of a picture on the frame in two steps: get it at the target's size, then copy the
// visible piece. The sized pixels come from the picture itself, the caller's `scaled` surface or
// the scratch, which each scaled copy overwrites; a target with more pixels than the frame is
// scaled by SDL directly. scaleInto resets blend mode and modulation first, since a surface keeps
// them from earlier copies. endFrame, run once a frame, decides whether the scratch stays.
bool scaleInto(SDL_Surface* picture, const SDL_Rect& source, SDL_Surface* target, int width, int height)
{
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
    SDL_SetSurfaceColorMod(picture, 255, 255, 255);
    SDL_SetSurfaceAlphaMod(picture, 255);
    SDL_Rect from = source;
    SDL_Rect to{0, 0, width, height};
    return SDL_BlitScaled(picture, &from, target, &to) == 0;
}

uint8_t* pixelAddress(SDL_Surface* surface, int x, int y)
{
    return static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch +
           static_cast<size_t>(x) * 4;
}

} // namespace

PictureCopier::~PictureCopier()
{
    if (scratch_) SDL_FreeSurface(scratch_);
}

bool PictureCopier::scalesWhole(int width, int height, int frameWidth, int frameHeight)
{
    // Compares pixel counts, not sides: 2000 × 300 is scaled whole on a 1000 × 700 frame, though
    // wider than it.
    return static_cast<long long>(width) * height <= static_cast<long long>(frameWidth) * frameHeight;
}

void PictureCopier::endFrame()
{
    // A frame that used the scratch leaves it for the next one; it goes after a frame without use.
    if (!scratchUsed_ && scratch_) {
        SDL_FreeSurface(scratch_);
        scratch_ = nullptr;
    }
    scratchUsed_ = false;
}

SDL_Surface* PictureCopier::scratch(int width, int height, Uint32 format)
{
    scratchUsed_ = true;
    // A larger scratch will do, because copy reads only its top left width × height.
    if (scratch_ && scratch_->w >= width && scratch_->h >= height && scratch_->format->format == format) {
        return scratch_;
    }
    // Each side only grows: 200 × 50 followed by 100 × 80 makes 200 × 80, which then serves both
    // shapes.
    const int w = scratch_ ? std::max(scratch_->w, width) : width;
    const int h = scratch_ ? std::max(scratch_->h, height) : height;
    if (scratch_) SDL_FreeSurface(scratch_);
    scratch_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
    return scratch_;
}

void PictureCopier::copy(SDL_Surface* frame, SDL_Surface* picture, SDL_Rect source, SDL_Surface* scaled,
                         const SDL_Rect& target, Color4B modulation, SDL_BlendMode blend, const SDL_Rect& clip)
{
    // As SDL: the part is cut to the picture, and what is left fills the whole target.
    source = intersection(source, SDL_Rect{0, 0, picture->w, picture->h});
    if (isEmpty(source) || isEmpty(target)) return;
    const SDL_Rect visible = intersection(intersection(target, clip), SDL_Rect{0, 0, frame->w, frame->h});
    if (isEmpty(visible)) return;
    SDL_Surface* from = picture;
    SDL_Rect part = source;
    if (source.w != target.w || source.h != target.h) {
        // Taken as it is, so it must hold the cut source at exactly the target's size.
        if (scaled) {
            from = scaled;
        } else if (scalesWhole(target.w, target.h, frame->w, frame->h)) {
            from = scratch(target.w, target.h, frame->format->format);
            if (!from || !scaleInto(picture, source, from, target.w, target.h)) return;
        } else {
            SDL_SetSurfaceColorMod(picture, modulation.r, modulation.g, modulation.b);
            SDL_SetSurfaceAlphaMod(picture, modulation.a);
            SDL_SetSurfaceBlendMode(picture, blend);
            // The whole target goes to SDL, and the frame's clip rectangle does the cutting. It
            // stays set on the frame afterwards.
            SDL_SetClipRect(frame, &visible);
            SDL_Rect to = target;
            SDL_BlitScaled(picture, &source, frame, &to);
            return;
        }
        part = SDL_Rect{0, 0, target.w, target.h};
    }
    // Moves the visible corner into the source: with part.x 8, target.x 100 and visible.x 120,
    // reading starts at column 28.
    const int fromX = part.x + visible.x - target.x, fromY = part.y + visible.y - target.y;
    const bool plain = modulation == Color4B(255, 255, 255, 255);
    if (plain && blend == SDL_BLENDMODE_BLEND) {
        blendPictureOver(reinterpret_cast<uint32_t*>(pixelAddress(frame, visible.x, visible.y)), frame->pitch,
                         reinterpret_cast<const uint32_t*>(pixelAddress(from, fromX, fromY)), from->pitch, visible.w,
                         visible.h);
        return;
    }
    // Without blending the pixels replace the frame's, alpha included, so rows are copied as
    // bytes; this needs both surfaces in one format.
    if (plain && blend == SDL_BLENDMODE_NONE) {
        for (int row = 0; row < visible.h; ++row) {
            std::memcpy(pixelAddress(frame, visible.x, visible.y + row), pixelAddress(from, fromX, fromY + row),
                        static_cast<size_t>(visible.w) * 4);
        }
        return;
    }
    SDL_SetSurfaceColorMod(from, modulation.r, modulation.g, modulation.b);
    SDL_SetSurfaceAlphaMod(from, modulation.a);
    SDL_SetSurfaceBlendMode(from, blend);
    // Drops a clip left by an earlier direct scaling, which would cut this copy too; `visible` is
    // already clipped.
    SDL_SetClipRect(frame, nullptr);
    SDL_Rect fromRect{fromX, fromY, visible.w, visible.h};
    SDL_Rect to = visible;
    SDL_BlitSurface(from, &fromRect, frame, &to);
}

SDL_Surface* scaledPicture(SDL_Surface* picture, const SDL_Rect& source, int width, int height)
{
    // Keeps the picture's own format. The caller owns the result and frees it.
    SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, picture->format->format);
    if (copy && !scaleInto(picture, source, copy, width, height)) {
        SDL_FreeSurface(copy);
        return nullptr;
    }
    return copy;
}

} // namespace eng
