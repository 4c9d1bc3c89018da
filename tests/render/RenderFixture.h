// Fixture of the presentation tests: an App of the game's design size drawing each frame
// with the off-screen software renderer, a running scene, and a temp folder (first search
// path) for fixture pictures the test writes itself.
#pragma once

#include "TempDir.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/files/FileUtils.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Image.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/time/App.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace rendertest {

inline const eng::Color4B kRed{255, 0, 0, 255};
inline const eng::Color4B kGreen{0, 255, 0, 255};
inline const eng::Color4B kBlue{0, 0, 255, 255};
inline const eng::Color4B kWhite{255, 255, 255, 255};
inline const eng::Color4B kBlack{0, 0, 0, 255};

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(dir_.path().empty());
        eng::FileUtils::instance().setSearchPaths({dir_.path()});
        eng::TextureCache::instance().removeAllTextures();
        eng::SpriteFrameCache::instance().removeSpriteFrames();
        app_ = std::make_unique<eng::App>();
        app_->setDesignResolutionSize(1136.f, 640.f, eng::ResolutionPolicy::ExactFit);
        renderer_ = eng::OffscreenRenderer::create(frameWidth(), frameHeight());
        ASSERT_TRUE(renderer_);
        app_->setRenderer(renderer_.get());
        scene_ = eng::Scene::create();
        app_->runWithScene(scene_);
    }

    void TearDown() override
    {
        app_.reset();
        eng::AutoreleasePool::instance().drain();
        eng::TouchDispatcher::instance().removeAllHandlers();
        eng::TextureCache::instance().removeAllTextures();
        eng::SpriteFrameCache::instance().removeSpriteFrames();
    }

    virtual int frameWidth() const { return 1136; }
    virtual int frameHeight() const { return 640; }

    /// Writes a picture into the temp folder under `name`.
    void writeImage(const std::string& name, const eng::Image& image)
    {
        makeFolderFor(name);
        ASSERT_TRUE(eng::saveImagePng(image, dir_.file(name)));
    }
    /// A picture of one colour.
    void writeSolid(const std::string& name, int w, int h, eng::Color4B color)
    {
        writeImage(name, eng::Image::filled(w, h, color));
    }
    void writeText(const std::string& name, const std::string& text)
    {
        makeFolderFor(name);
        std::ofstream(dir_.file(name), std::ios::binary) << text;
    }
    void makeFolderFor(const std::string& name)
    {
        std::filesystem::create_directories(std::filesystem::path(dir_.file(name)).parent_path());
    }

    /// Draws one frame.
    void render() { app_->tick(eng::App::kHeadlessFrame); }
    /// The pixel under the design point (x, y) of the last frame.
    eng::Color4B at(float x, float y) const { return renderer_->pixelAtDesign(eng::Vec2(x, y)); }

    TempDir dir_;
    std::unique_ptr<eng::App> app_;
    std::unique_ptr<eng::OffscreenRenderer> renderer_;
    eng::Scene* scene_ = nullptr;
};

/// Colours compare channel by channel within `tolerance` (blending rounds).
inline ::testing::AssertionResult near(eng::Color4B actual, eng::Color4B expected, int tolerance = 3)
{
    auto off = [tolerance](int a, int b) { return a - b > tolerance || b - a > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
        off(actual.a, expected.a)) {
        return ::testing::AssertionFailure() << "got (" << int(actual.r) << "," << int(actual.g) << ","
                                             << int(actual.b) << "," << int(actual.a) << ") expected ("
                                             << int(expected.r) << "," << int(expected.g) << ","
                                             << int(expected.b) << "," << int(expected.a) << ")";
    }
    return ::testing::AssertionSuccess();
}

} // namespace rendertest
