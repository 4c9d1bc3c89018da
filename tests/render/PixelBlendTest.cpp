// The off-screen backend's own blending into the frame against SDL's, the reference:
// pictures blended over a frame as SDL blits a blended surface, colours as SDL fills a
// blended rectangle, in the frame's ARGB8888 pixels, to the last bit. SDL's arm64 build
// blits with vector code of its own that rounds differently from its other builds; the
// engine draws the same frame on every processor, so there a picture's blend is held to
// SDL's portable arithmetic, written out below, instead.
#include "engine/render/SurfaceBlend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>

using namespace eng;

namespace {

constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

// Random pixels, a third of them fully clear and a third fully opaque, as pictures are.
void fillRandom(SDL_Surface* surface, std::mt19937& random)
{
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            uint32_t pixel = random() & 0x00FFFFFFu;
            const uint32_t kind = random() % 3;
            const uint32_t alpha = kind == 0 ? 0u : kind == 1 ? 255u : random() % 256;
            row[x] = pixel | (alpha << 24);
        }
    }
}

size_t differingPixels(SDL_Surface* a, SDL_Surface* b)
{
    size_t differing = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* ra = static_cast<const uint8_t*>(a->pixels) + y * a->pitch;
        const auto* rb = static_cast<const uint8_t*>(b->pixels) + y * b->pitch;
        for (int x = 0; x < a->w; ++x) differing += std::memcmp(ra + x * 4, rb + x * 4, 4) != 0;
    }
    return differing;
}

// SDL's portable per-pixel blend of ARGB8888 over ARGB8888: a clear pixel leaves the
// frame, an opaque one replaces it, and otherwise each colour channel is
// (s × a) / 256 + (d × (255 − a)) / 256, the alpha channel the same with s × 255.
void blendAsSdlsPortableCode(SDL_Surface* picture, SDL_Surface* frame, const SDL_Rect& at)
{
    for (int y = 0; y < picture->h; ++y) {
        const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(picture->pixels) +
                                                            y * picture->pitch);
        auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(frame->pixels) + (at.y + y) * frame->pitch) + at.x;
        for (int x = 0; x < picture->w; ++x) {
            const uint32_t s = src[x], d = dst[x], a = s >> 24;
            if (a == 0) continue;
            if (a == 255) {
                dst[x] = s;
                continue;
            }
            uint32_t out = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                const uint32_t weight = shift == 24 ? 255u : a;
                out |= ((((s >> shift) & 255u) * weight >> 8) + (((d >> shift) & 255u) * (255u - a) >> 8)) << shift;
            }
            dst[x] = out;
        }
    }
}

struct Surfaces {
    SDL_Surface* picture;
    SDL_Surface* bySdl;
    SDL_Surface* byEngine;
    ~Surfaces()
    {
        SDL_FreeSurface(picture);
        SDL_FreeSurface(bySdl);
        SDL_FreeSurface(byEngine);
    }
};

} // namespace

TEST(PixelBlendTest, PicturesBlendAsSdlBlitsThem)
{
    std::mt19937 random(7);
    // Widths around the four-pixel groups, every kind of alpha under every kind of frame.
    for (int width : {1, 3, 4, 5, 8, 13, 37, 120}) {
        SCOPED_TRACE(width);
        const int height = 9, frameWidth = width + 11;
        Surfaces s{SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kFormat),
                   SDL_CreateRGBSurfaceWithFormat(0, frameWidth, height + 4, 32, kFormat),
                   SDL_CreateRGBSurfaceWithFormat(0, frameWidth, height + 4, 32, kFormat)};
        ASSERT_TRUE(s.picture && s.bySdl && s.byEngine);
        fillRandom(s.picture, random);
        fillRandom(s.bySdl, random);
        std::memcpy(s.byEngine->pixels, s.bySdl->pixels, static_cast<size_t>(s.bySdl->pitch) * s.bySdl->h);
        SDL_SetSurfaceBlendMode(s.picture, SDL_BLENDMODE_BLEND);
        SDL_Rect at{5, 2, width, height};
        const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> formula(SDL_DuplicateSurface(s.bySdl),
                                                                               &SDL_FreeSurface);
        SDL_Surface* byFormula = formula.get();
        ASSERT_TRUE(byFormula);
        blendAsSdlsPortableCode(s.picture, byFormula, at);
#if !defined(__aarch64__)
        ASSERT_EQ(SDL_BlitSurface(s.picture, nullptr, s.bySdl, &at), 0);
        EXPECT_EQ(differingPixels(s.bySdl, byFormula), 0u) << "SDL no longer blends with the arithmetic written here";
#endif
        auto* target =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s.byEngine->pixels) + 2 * s.byEngine->pitch + 5 * 4);
        blendPictureOver(target, s.byEngine->pitch, static_cast<const uint32_t*>(s.picture->pixels), s.picture->pitch,
                         width, height);
        EXPECT_EQ(differingPixels(byFormula, s.byEngine), 0u);
    }
}

TEST(PixelBlendTest, ColoursBlendAsSdlFillsABlendedRectangle)
{
    std::mt19937 random(11);
    SDL_Surface* bySdl = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, kFormat);
    SDL_Surface* byEngine = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, kFormat);
    SDL_Renderer* renderer = bySdl ? SDL_CreateSoftwareRenderer(bySdl) : nullptr;
    ASSERT_TRUE(byEngine && renderer);
    PixelLayout argb;
    argb.blue = 0;
    argb.green = 1;
    argb.red = 2;
    argb.alpha = 3;
    for (int round = 0; round < 20; ++round) {
        fillRandom(bySdl, random);
        std::memcpy(byEngine->pixels, bySdl->pixels, static_cast<size_t>(bySdl->pitch) * bySdl->h);
        const Color4B color(static_cast<uint8_t>(random()), static_cast<uint8_t>(random()),
                            static_cast<uint8_t>(random()), static_cast<uint8_t>(random()));
        const SDL_Rect area{3, 4, 1 + round * 3, 20};
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
        SDL_RenderFillRect(renderer, &area);
        SDL_RenderFlush(renderer);
        blendColorOver(static_cast<uint8_t*>(byEngine->pixels), byEngine->pitch, area.x, area.y, area.w, area.h, color,
                       argb);
        EXPECT_EQ(differingPixels(bySdl, byEngine), 0u) << "round " << round;
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(bySdl);
    SDL_FreeSurface(byEngine);
}
