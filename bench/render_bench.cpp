// One frame of 300 sprites drawn through the engine (scene walk, transforms, batching,
// software renderer off screen, every frame drawn whole) against the same 300 quads sent
// straight to SDL. The engine benchmark reports its time as a multiple of the raw one
// ("x_raw").
#include "engine/base/AutoreleasePool.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>

namespace {

// Measures two ways of drawing the same frame. Both runs take their pixels from picture() and
// their positions from placeOf(), so the work is comparable, and both keep setup outside the timed
// loop. They are linked by rawSecondsPerFrame, which rawSdlFrame() writes and engineFrame()
// divides by, so the raw run has to come first.
constexpr int kSprites = 300;
constexpr int kSide = 32;
constexpr int kWidth = 1136, kHeight = 640;

// Stays 0 when the raw benchmark has not run, for instance when filtered out; engineFrame() then
// omits its ratio instead of dividing by zero.
double rawSecondsPerFrame = 0.0;

// Sprite i's place: a grid over the design area.
SDL_FRect placeOf(int i)
{
    // The remainders keep the whole quad inside the area: x stays below 1104 and y below 608.
    // Sprite 30 gets 1110 % 1104 = 6 and 1590 % 608 = 374.
    const float x = static_cast<float>((i * 37) % (kWidth - kSide));
    const float y = static_cast<float>((i * 53) % (kHeight - kSide));
    return SDL_FRect{x, y, static_cast<float>(kSide), static_cast<float>(kSide)};
}

eng::Image picture()
{
    eng::Image image = eng::Image::filled(kSide, kSide, eng::Color4B(200, 120, 40, 255));
    image.fillRect(8, 8, 16, 16, eng::Color4B(255, 255, 255, 128));
    return image;
}

void rawSdlFrame(benchmark::State& state)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    eng::Image image = picture();
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kSide, kSide);
    // The last argument is the length of a row in bytes: 32 pixels of 4 bytes make 128.
    SDL_UpdateTexture(texture, nullptr, image.rgba.data(), kSide * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (int i = 0; i < kSprites; ++i) {
            const SDL_FRect dst = placeOf(i);
            SDL_RenderCopyF(renderer, texture, nullptr, &dst);
        }
        SDL_RenderPresent(renderer);
        benchmark::DoNotOptimize(surface->pixels);
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    rawSecondsPerFrame = spent.count() / static_cast<double>(state.iterations());
    // Destroying a renderer also frees its textures, so the texture goes first; the surface goes
    // last because the renderer draws into it.
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

void engineFrame(benchmark::State& state)
{
    auto renderer = eng::OffscreenRenderer::create(kWidth, kHeight);
    renderer->setCachedLayerEnabled(false); // still sprites: with the layer, frames would draw nothing
    eng::Texture* texture = eng::Texture::create(picture(), "bench");
    eng::Scene* scene = eng::Scene::create();
    scene->retain();
    for (int i = 0; i < kSprites; ++i) {
        eng::Sprite* sprite = eng::Sprite::createWithTexture(texture);
        const SDL_FRect place = placeOf(i);
        sprite->setAnchorPoint(eng::Vec2(0.f, 0.f));
        sprite->setPosition(place.x, static_cast<float>(kHeight) - place.y - kSide);
        scene->addChild(sprite);
    }
    eng::AutoreleasePool::instance().drain();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        renderer->beginFrame(eng::Color4B(0, 0, 0, 255));
        scene->visit(*renderer, eng::AffineTransform::identity());
        renderer->endFrame();
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    if (rawSecondsPerFrame > 0.0) {
        state.counters["x_raw"] = spent.count() / static_cast<double>(state.iterations()) / rawSecondsPerFrame;
    }
    state.counters["batches"] = static_cast<double>(renderer->stats().batches);
    scene->release();
    texture->release();
}

} // namespace

// Registered in this order so the engine run can compare itself with the raw one.
BENCHMARK(rawSdlFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(engineFrame)->Unit(benchmark::kMicrosecond);
