// Engine-internal: pictures kept at the size the frame shows them, for the off-screen
// backend. A picture shown at another size than its own is scaled whole before it is
// copied (PictureCopy.h); one drawn at the same size in two frames running keeps that
// scaled copy, so later frames copy it straight away. A copy unused for a while is dropped.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace eng {

class Texture;

class ScaledCopies {
public:
    /// What a copy is of: a texture's version, the part of it drawn, and the size drawn at.
    struct Key {
        const Texture* texture = nullptr;
        unsigned version = 0;
        SDL_Rect source{};
        int width = 0;
        int height = 0;
        bool operator==(const Key& other) const;
    };

    /// Frames a copy is kept without being drawn.
    static constexpr uint64_t kKeepFrames = 120;
    /// The most the copies may take together.
    static constexpr size_t kMaxBytes = 32u << 20;

    ScaledCopies() = default;
    ScaledCopies(const ScaledCopies&) = delete;
    ScaledCopies& operator=(const ScaledCopies&) = delete;
    ~ScaledCopies();

    /// Notes that `key` is drawn in frame `frame`; when it was drawn last frame too, a copy
    /// is made from `picture` (the texture's pixels), unless the copies would take too much.
    void use(const Key& key, SDL_Surface* picture, uint64_t frame);
    /// The copy of `key`, or null.
    SDL_Surface* find(const Key& key) const;
    /// Drops copies not drawn for kKeepFrames frames.
    void endFrame(uint64_t frame);
    /// Drops every copy of `texture`.
    void forget(const Texture* texture);
    /// Drops everything (the device textures are gone).
    void clear();
    size_t bytes() const { return bytes_; }

private:
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    struct Entry {
        SDL_Surface* copy = nullptr;
        uint64_t lastFrame = 0;
    };

    void drop(Entry& entry);

    std::unordered_map<Key, Entry, KeyHash> entries_;
    size_t bytes_ = 0;
};

} // namespace eng
