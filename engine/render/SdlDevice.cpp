// Device copies of textures (in the device's format) and the drawing of one command, with
// the clip it carries narrowed to the area being drawn again: copies onto a frame in
// memory through PictureCopier, everything else through SDL's renderer.
#include "engine/render/SdlDevice.h"

#include "engine/render/Texture.h"

#include <cmath>

namespace eng {
namespace {

// A failed query leaves both sizes at 0, which matches no real picture.
bool hasSize(SDL_Texture* texture, int width, int height)
{
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    return w == width && h == height;
}

// Turns a channel's bit shift in a 32-bit pixel into its byte offset in memory. A shift of 16 is
// byte 2 on a little-endian machine and byte 3 - 2 = 1 on a big-endian one. Channels must fill
// whole bytes.
uint8_t byteOf(Uint8 shift)
{
    const auto index = static_cast<uint8_t>(shift / 8);
    return SDL_BYTEORDER == SDL_LIL_ENDIAN ? index : static_cast<uint8_t>(3 - index);
}

bool sameRect(const SDL_Rect& a, const SDL_Rect& b)
{
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

} // namespace

// The pointers are cleared, so a second call does nothing.
void SdlDevice::DeviceTexture::free()
{
    if (texture) SDL_DestroyTexture(texture);
    if (picture) SDL_FreeSurface(picture);
    texture = nullptr;
    picture = nullptr;
}

SdlDevice::~SdlDevice()
{
    // Textures belong to the renderer and must go before it; the surface goes last because the
    // off-screen renderer draws into it.
    scaledCopies.clear();
    for (auto& [texture, device] : textures) device.free();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (surface) SDL_FreeSurface(surface);
}

// Converts the texture's pixels to `textureFormat` when there is no picture yet or the version has
// moved on; otherwise the kept picture is returned as it is.
SDL_Surface* SdlDevice::pictureFor(const Texture& source)
{
    DeviceTexture& entry = textures[&source];
    if (!entry.picture || entry.pictureVersion != source.version()) {
        const Image& image = source.image();
        // A picture of the right size is reused and overwritten; only a change of size needs a new
        // surface.
        if (entry.picture && (entry.picture->w != image.width || entry.picture->h != image.height)) {
            SDL_FreeSurface(entry.picture);
            entry.picture = nullptr;
        }
        if (!entry.picture && !image.empty()) {
            entry.picture = SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, textureFormat);
        }
        if (entry.picture) {
            SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), image.width * 4,
                              textureFormat, entry.picture->pixels, entry.picture->pitch);
            source.releasePixels(); // the picture is what is drawn from now on
        }
        entry.pictureVersion = source.version();
    }
    SDL_Surface* picture = entry.picture;
    // The lookup above may have added an entry, which is removed again if it holds neither copy.
    // `entry` dangles after the erase, hence the pointer read beforehand.
    if (!picture && !entry.texture) textures.erase(&source);
    return picture;
}

SDL_Texture* SdlDevice::deviceTextureFor(const Texture& source)
{
    // Off screen, SDL's texture is made from the picture, which holds the pixels converted.
    SDL_Surface* picture = framesInMemory() ? pictureFor(source) : nullptr;
    if (framesInMemory() && !picture) return nullptr;
    DeviceTexture& entry = textures[&source];
    if (!entry.texture || entry.textureVersion != source.version()) {
        // With a picture at hand the source image is not asked for, since pictureFor has already
        // released its pixels.
        const Image* image = picture ? nullptr : &source.image();
        const int width = picture ? picture->w : image->width, height = picture ? picture->h : image->height;
        if (entry.texture && !hasSize(entry.texture, width, height)) {
            SDL_DestroyTexture(entry.texture);
            entry.texture = nullptr;
        }
        if (!entry.texture && width > 0 && height > 0) {
            entry.texture = SDL_CreateTexture(renderer, textureFormat, SDL_TEXTUREACCESS_STATIC, width, height);
        }
        if (entry.texture) {
            // The picture's rows may be padded, so its own pitch is used; image rows are tightly
            // packed at width * 4. Image bytes go in unconverted, so without a picture
            // `textureFormat` has to stay RGBA32.
            SDL_UpdateTexture(entry.texture, nullptr, picture ? picture->pixels : image->rgba.data(),
                              picture ? picture->pitch : width * 4);
            if (!picture) source.releasePixels(); // SDL's copy is what is drawn from now on
        }
        entry.textureVersion = source.version();
    }
    SDL_Texture* texture = entry.texture;
    // The entry stays while it holds a picture, which rectangle copies still need.
    if (!texture && !entry.picture) textures.erase(&source);
    return texture;
}

bool SdlDevice::restore(const Texture& texture)
{
    // Off screen only the picture is made again; SDL's texture follows when triangles or a
    // mirrored copy ask for it.
    return framesInMemory() ? pictureFor(texture) != nullptr : deviceTextureFor(texture) != nullptr;
}

PixelLayout SdlDevice::frameLayout() const
{
    // Needs the off-screen surface; a window device has none.
    const SDL_PixelFormat* f = surface->format;
    PixelLayout layout;
    layout.red = byteOf(f->Rshift);
    layout.green = byteOf(f->Gshift);
    layout.blue = byteOf(f->Bshift);
    layout.alpha = byteOf(f->Ashift);
    return layout;
}

void SdlDevice::setClip(const SDL_Rect* clip)
{
    // Skips the call when SDL already has this clip. That holds only while every clip change on
    // this renderer goes through here.
    if (clipKnown_ && clipOn_ == (clip != nullptr) && (!clip || sameRect(*clip, clip_))) return;
    SDL_RenderSetClipRect(renderer, clip);
    clipKnown_ = true;
    clipOn_ = clip != nullptr;
    if (clip) clip_ = *clip;
}

void SdlDevice::draw(const DrawList& list, const DrawCommand& command, const SDL_Rect* area)
{
    if (command.stale) return;
    SDL_Rect clip{};
    const SDL_Rect* limit = nullptr;
    if (command.clipped) {
        // A clip spanning x 0 to 100 and an area spanning 80 to 200 leave 80 to 100. If nothing is
        // left the command is skipped; a null `limit` means no clipping at all.
        clip = area ? intersection(command.clip, *area) : command.clip;
        if (isEmpty(clip)) return;
        limit = &clip;
    } else if (area) {
        clip = *area;
        limit = &clip;
    }
    switch (command.kind) {
    case DrawCommand::Kind::Copy: {
        // PictureCopier takes only unmirrored copies onto a frame in memory; a flipped one, or any
        // copy in a window, goes through SDL's texture.
        if (framesInMemory() && command.flip == SDL_FLIP_NONE) {
            copyPicture(command, limit);
            break;
        }
        SDL_Texture* texture = deviceTextureFor(*command.texture);
        if (!texture) return;
        setClip(limit);
        SDL_SetTextureColorMod(texture, command.color.r, command.color.g, command.color.b);
        SDL_SetTextureAlphaMod(texture, command.color.a);
        SDL_SetTextureBlendMode(texture, command.blend);
        SDL_RenderCopyExF(renderer, texture, &command.source, &command.destination, 0.0, nullptr, command.flip);
        break;
    }
    case DrawCommand::Kind::Geometry: {
        SDL_Texture* texture = command.texture ? deviceTextureFor(*command.texture) : nullptr;
        // Triangles without a texture are valid, but those whose texture cannot be made are
        // skipped rather than drawn plain.
        if (command.texture && !texture) return;
        setClip(limit);
        if (texture) {
            // SDL keeps these settings on the texture, so a mirrored copy may have left its tint
            // there; they are put back to neutral.
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
            SDL_SetTextureBlendMode(texture, command.blend);
        } else {
            SDL_SetRenderDrawBlendMode(renderer, command.blend);
        }
        // Without an index list, each three vertices in a row form a triangle.
        SDL_RenderGeometry(renderer, texture, list.vertices(command), static_cast<int>(command.vertexCount), nullptr,
                           0);
        break;
    }
    case DrawCommand::Kind::BlendRect: {
        // These pixels are written directly, past SDL's clip, so the rectangle is cut to the
        // surface and to `limit` by hand. Zero alpha would change nothing and is skipped.
        SDL_Rect target = intersection(command.area, SDL_Rect{0, 0, surface->w, surface->h});
        if (limit) target = intersection(target, *limit);
        if (!isEmpty(target) && command.color.a != 0) blendInPlace(target, command.color);
        break;
    }
    }
}

void SdlDevice::copyPicture(const DrawCommand& command, const SDL_Rect* limit)
{
    SDL_Surface* picture = pictureFor(*command.texture);
    if (!picture) return;
    SDL_RenderFlush(renderer); // what SDL still holds is drawn first
    // The destination cut to whole pixels as SDL's software renderer cuts it.
    const SDL_FRect& d = command.destination;
    // The casts drop the fraction: a width of 63.9 becomes 63, so a 64-pixel source then counts as
    // scaled.
    const SDL_Rect target{static_cast<int>(d.x), static_cast<int>(d.y), static_cast<int>(d.w), static_cast<int>(d.h)};
    const bool scaled = command.source.w != target.w || command.source.h != target.h;
    // Uses the cut size, so a kept copy is found only if use() was given the same whole-pixel
    // width and height.
    const ScaledCopies::Key key{command.texture, command.version, command.source, target.w, target.h};
    SDL_Surface* kept = scaled ? scaledCopies.find(key) : nullptr;
    copier.copy(surface, picture, command.source, kept, target, command.color, command.blend,
                limit ? *limit : SDL_Rect{0, 0, surface->w, surface->h});
}

// `area` must already lie inside the surface, as draw() ensures.
void SdlDevice::blendInPlace(const SDL_Rect& area, Color4B color)
{
    SDL_RenderFlush(renderer); // what SDL still holds is drawn first
    blendColorOver(static_cast<uint8_t*>(surface->pixels), surface->pitch, area.x, area.y, area.w, area.h, color,
                   frameLayout());
}

} // namespace eng
