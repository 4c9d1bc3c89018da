// Software rendering into a surface in memory; the surface is the frame. Its pixels and the
// textures' are ARGB8888, the format SDL's generated blitters write, so scaled, tinted and
// faded copies take SDL's fast paths instead of its generic per-pixel one.
#include "engine/render/OffscreenRenderer.h"

#include "engine/base/Log.h"
#include "engine/render/SdlDevice.h"
#include "engine/render/SdlSurface.h"

#include <cmath>
#include <cstring>

namespace eng {

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::create(int width, int height)
{
    if (width <= 0 || height <= 0) return nullptr;
    auto device = std::make_unique<SdlDevice>();
    device->textureFormat = SDL_PIXELFORMAT_ARGB8888;
    device->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, device->textureFormat);
    if (device->surface) device->renderer = SDL_CreateSoftwareRenderer(device->surface);
    if (!device->renderer) {
        logMessage(LogLevel::Error, "no off-screen renderer: %s", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<OffscreenRenderer> renderer(new OffscreenRenderer(std::move(device)));
    renderer->viewport_.setFrameSize(Size(static_cast<float>(width), static_cast<float>(height)));
    return renderer;
}

OffscreenRenderer::OffscreenRenderer(std::unique_ptr<SdlDevice> device) : SdlRenderer(std::move(device)) {}

void OffscreenRenderer::endFrame()
{
    drawRecordedFrame();
    SDL_RenderPresent(device().renderer);
}

Color4B OffscreenRenderer::pixelAt(int x, int y) const
{
    SDL_Surface* surface = device().surface;
    if (x < 0 || y < 0 || x >= surface->w || y >= surface->h) return {0, 0, 0, 0};
    const uint8_t* row = static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
    Uint32 pixel = 0;
    std::memcpy(&pixel, row + static_cast<size_t>(x) * 4, sizeof pixel);
    Color4B color;
    SDL_GetRGBA(pixel, surface->format, &color.r, &color.g, &color.b, &color.a);
    return color;
}

Color4B OffscreenRenderer::pixelAtDesign(Vec2 p) const
{
    Vec2 frame = viewport_.toFrame(p);
    // Floor keeps points just outside the frame outside: -0.5 becomes -1, where a plain cast would
    // give column 0.
    return pixelAt(static_cast<int>(std::floor(frame.x)), static_cast<int>(std::floor(frame.y)));
}

Image OffscreenRenderer::frameImage() const
{
    Image image;
    // If the copy fails the image stays empty, and saveFrame then returns false.
    imageFromSurface(device().surface, image);
    return image;
}

bool OffscreenRenderer::saveFrame(const std::string& path)
{
    return saveImagePng(frameImage(), path);
}

} // namespace eng
