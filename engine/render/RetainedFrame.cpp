// The frame's areas cleared or restored from the cached layer, then drawn again.
#include "engine/render/RetainedFrame.h"

#include "engine/render/Renderer.h"
#include "engine/render/SdlDevice.h"

#include <cstring>

namespace eng {

// With `retain`, the planner compares the last list with `current` and names the areas to redraw.
// Each area first gets a starting state (the layer, the layer under a veil, or the clear colour),
// then the remaining commands are drawn over it in list order.
void RetainedFrame::draw(SdlDevice& device, DrawList& current, bool retain, RenderStats& stats)
{
    const std::vector<DrawCommand>& commands = current.commands();
    stats.batches = commands.size();
    stats.redrawnPixels = 0;
    stats.cachedCommands = 0;
    if (!retain || !device.framesInMemory()) {
        planner_.forget();
        const SDL_Rect frame{0, 0, current.width(), current.height()};
        clearArea(device, frame, current.clearColor(), true);
        for (const DrawCommand& command : commands) device.draw(current, command, nullptr);
        stats.redrawnPixels = static_cast<size_t>(areaOf(frame));
        previous_.swap(current);
        return;
    }
    const FramePlan& plan = planner_.plan(previous_, current);
    // With no areas nothing is drawn, so all commands count as cached; otherwise those before
    // `plan.start` do.
    stats.cachedCommands = plan.areas.empty() ? commands.size() : plan.start;
    for (const SDL_Rect& area : plan.areas) {
        size_t first = plan.start;
        // The veil is blended while the layer is copied in, so the loop must start after it. This
        // is not done when a new layer is due at that same index: with start 5 and `cacheAfter` 5
        // the loop would begin at 6 and never take the copy.
        if (plan.fromCachedLayer && veilsWhole(commands, first, area) && plan.cacheAfter != first) {
            veilArea(device, area, commands[first].color);
            ++first;
        } else if (plan.fromCachedLayer) {
            restoreArea(device, area);
        } else {
            clearArea(device, area, current.clearColor(), plan.whole);
        }
        const SDL_Rect* limit = plan.whole ? nullptr : &area;
        for (size_t i = first; i < commands.size(); ++i) {
            // Taken before command i is drawn, so the layer holds commands 0 to i - 1. A layer of
            // the whole list is taken after the loop, which never reaches that index.
            if (i == plan.cacheAfter) keepLayer(device, i);
            if (!isEmpty(intersection(commands[i].bounds, area))) device.draw(current, commands[i], limit);
        }
        if (plan.cacheAfter == commands.size()) keepLayer(device, commands.size());
        stats.redrawnPixels += static_cast<size_t>(areaOf(area));
    }
    // Swapped last, because `commands` refers to the list inside `current`.
    previous_.swap(current);
}

void RetainedFrame::forget()
{
    planner_.forget();
}

void RetainedFrame::forgetTexture(const Texture* texture)
{
    previous_.forgetTexture(texture);
}

void RetainedFrame::clearArea(SdlDevice& device, const SDL_Rect& area, Color4B color, bool whole)
{
    if (whole) {
        device.setClip(nullptr);
        SDL_SetRenderDrawBlendMode(device.renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(device.renderer, color.r, color.g, color.b, color.a);
        SDL_RenderClear(device.renderer);
        return;
    }
    // Written straight into the frame: SDL's own fill would go by a clip SDL keeps on the
    // surface for its queued drawing.
    SDL_RenderFlush(device.renderer);
    SDL_Surface* surface = device.surface;
    // The colour is packed once in the surface's own format; the loop then stores one 32-bit value
    // per pixel, so the frame must have four bytes a pixel.
    const Uint32 pixel = SDL_MapRGBA(surface->format, color.r, color.g, color.b, color.a);
    for (int y = area.y; y < area.y + area.h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<uint8_t*>(surface->pixels) +
                                              static_cast<size_t>(y) * surface->pitch);
        for (int x = area.x; x < area.x + area.w; ++x) row[x] = pixel;
    }
}

void RetainedFrame::restoreArea(SdlDevice& device, const SDL_Rect& area)
{
    // Drawing still queued in SDL would otherwise land later, on top of the restored pixels.
    SDL_RenderFlush(device.renderer);
    SDL_Surface* surface = device.surface;
    const size_t pitch = static_cast<size_t>(surface->pitch);
    auto* pixels = static_cast<uint8_t*>(surface->pixels);
    // Four bytes a pixel: an area at x 10, 20 wide, skips 40 bytes of each row and copies 80.
    const size_t offset = static_cast<size_t>(area.x) * 4, bytes = static_cast<size_t>(area.w) * 4;
    for (int y = area.y; y < area.y + area.h; ++y) {
        // One offset serves both buffers because keepLayer copies the surface with its pitch
        // unchanged.
        const size_t row = static_cast<size_t>(y) * pitch + offset;
        std::memcpy(pixels + row, layer_.data() + row, bytes);
    }
}

bool RetainedFrame::veilsWhole(const std::vector<DrawCommand>& commands, size_t index, const SDL_Rect& area)
{
    // The plan may start at the end of the list, where there is no command to look at.
    if (index >= commands.size()) return false;
    const DrawCommand& command = commands[index];
    // A stale command is refused because SdlDevice::draw would skip it too.
    return command.kind == DrawCommand::Kind::BlendRect && !command.stale && contains(command.bounds, area);
}

void RetainedFrame::veilArea(SdlDevice& device, const SDL_Rect& area, Color4B color)
{
    SDL_RenderFlush(device.renderer);
    SDL_Surface* surface = device.surface;
    blendColorOnto(static_cast<uint8_t*>(surface->pixels), layer_.data(), surface->pitch, area.x, area.y, area.w,
                   area.h, color, device.frameLayout());
}

void RetainedFrame::keepLayer(SdlDevice& device, size_t commands)
{
    // Queued commands must reach the surface first, or the layer would lack them.
    SDL_RenderFlush(device.renderer);
    SDL_Surface* surface = device.surface;
    const size_t bytes = static_cast<size_t>(surface->pitch) * surface->h;
    layer_.resize(bytes);
    std::memcpy(layer_.data(), surface->pixels, bytes);
    planner_.cachedLayerTaken(commands);
}

} // namespace eng
