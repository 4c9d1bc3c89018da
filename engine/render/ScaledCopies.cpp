// Making, finding and dropping the scaled copies.
#include "engine/render/ScaledCopies.h"

#include "engine/render/PictureCopy.h"

#include <functional>

namespace eng {

// The version is compared too, so a copy made from older pixels is not found once the texture
// changes.
bool ScaledCopies::Key::operator==(const Key& other) const
{
    return texture == other.texture && version == other.version && source.x == other.source.x &&
           source.y == other.source.y && source.w == other.source.w && source.h == other.source.h &&
           width == other.width && height == other.height;
}

// Mixes the same fields that operator== compares, so equal keys hash alike. Multiplying before
// each value goes in makes the order count: 10 by 20 and 20 by 10 take different steps.
size_t ScaledCopies::KeyHash::operator()(const Key& key) const
{
    size_t h = std::hash<const void*>()(key.texture);
    for (int v : {static_cast<int>(key.version), key.source.x, key.source.y, key.source.w, key.source.h, key.width,
                  key.height}) {
        h = h * 1000003u ^ static_cast<size_t>(static_cast<unsigned>(v));
    }
    return h;
}

ScaledCopies::~ScaledCopies()
{
    clear();
}

void ScaledCopies::use(const Key& key, SDL_Surface* picture, uint64_t frame)
{
    auto [found, first] = entries_.try_emplace(key);
    Entry& entry = found->second;
    // `first` matters in frame 1: a new entry's `lastFrame` is 0, which would pass for a draw in
    // the frame before. A key drawn in frames 7, 9 and 10 gets its copy in frame 10.
    const bool drawnLastFrame = !first && entry.lastFrame + 1 == frame;
    entry.lastFrame = frame;
    if (entry.copy || !drawnLastFrame) return;
    // Four bytes a pixel: 512 by 256 takes 524288 bytes, so 64 such copies just fill `kMaxBytes`.
    const size_t size = static_cast<size_t>(key.width) * key.height * 4;
    if (bytes_ + size > kMaxBytes) return;
    entry.copy = scaledPicture(picture, key.source, key.width, key.height);
    if (entry.copy) bytes_ += size;
}

SDL_Surface* ScaledCopies::find(const Key& key) const
{
    auto found = entries_.find(key);
    // An entry can exist without a copy, so null covers both cases. The surface stays owned by the
    // entry.
    return found == entries_.end() ? nullptr : found->second.copy;
}

void ScaledCopies::endFrame(uint64_t frame)
{
    for (auto it = entries_.begin(); it != entries_.end();) {
        // A key last drawn in frame 10 survives endFrame(130) and goes at endFrame(131).
        if (it->second.lastFrame + kKeepFrames < frame) {
            drop(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void ScaledCopies::forget(const Texture* texture)
{
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->first.texture == texture) {
            drop(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void ScaledCopies::clear()
{
    for (auto& [key, entry] : entries_) drop(entry);
    entries_.clear();
}

void ScaledCopies::drop(Entry& entry)
{
    if (!entry.copy) return;
    // Must take off what use() added, so the copy's size has to match its key's width and height.
    bytes_ -= static_cast<size_t>(entry.copy->w) * entry.copy->h * 4;
    SDL_FreeSurface(entry.copy);
    entry.copy = nullptr;
}

} // namespace eng
