// Fixture of the GPU backend's suites: a headless OpenGL ES 2 context (EglContext) with a
// GlesRenderer on it and, beside it, the software renderer of the same frame size, so each
// test draws one scene through both and compares; a running scene and a temp folder (the
// first search path) for the pictures a test writes.
#pragma once

#include "EglContext.h"
#include "FrameDiff.h"
#include "TempDir.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/files/FileUtils.h"
#include "engine/render/GlesRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/time/App.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>

namespace glestest {

inline constexpr int kWidth = 1136;
inline constexpr int kHeight = 640;

/// A case's name in letters and digits only: its test name and its pictures' names.
inline std::string slug(const std::string& name)
{
    std::string letters;
    for (char c : name) {
        if (std::isalnum(static_cast<unsigned char>(c))) letters += c;
    }
    return letters;
}

/// Draws `scene` once through `renderer`, as App::tick does after its update.
inline void drawScene(eng::Scene& scene, eng::Renderer& renderer)
{
    renderer.beginFrame(eng::Color4B(0, 0, 0, 255));
    scene.visit(renderer, eng::AffineTransform::identity());
    renderer.endFrame();
}

class GlesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(dir_.path().empty());
        eng::FileUtils::instance().setSearchPaths({dir_.path()});
        eng::TextureCache::instance().removeAllTextures();
        std::string whyNot;
        context_ = EglContext::create(kWidth, kHeight, whyNot);
        ASSERT_TRUE(context_) << whyNot;
        gles_ = eng::GlesRenderer::create(eng::Size(kWidth, kHeight));
        ASSERT_TRUE(gles_);
        software_ = eng::OffscreenRenderer::create(kWidth, kHeight);
        ASSERT_TRUE(software_);
        for (eng::Renderer* renderer : {static_cast<eng::Renderer*>(gles_.get()), static_cast<eng::Renderer*>(software_.get())}) {
            renderer->setDesignSize(eng::Size(kWidth, kHeight));
        }
        scene_ = eng::Scene::create();
        scene_->retain();
        scene_->onEnter();
    }

    void TearDown() override
    {
        if (scene_) {
            scene_->onExit();
            scene_->cleanup();
            scene_->release();
        }
        eng::AutoreleasePool::instance().drain();
        eng::TextureCache::instance().removeAllTextures();
        // The renderer goes while its context is current.
        gles_.reset();
        context_.reset();
    }

    /// Draws the scene through the GLES renderer and gives its frame.
    eng::Image drawGles()
    {
        drawScene(*scene_, *gles_);
        return gles_->readFrame();
    }
    /// Draws the scene through the software renderer and gives its frame.
    eng::Image drawSoftware()
    {
        drawScene(*scene_, *software_);
        return software_->frameImage();
    }
    /// The two backends' frames of the scene compared.
    FrameDiff compareBackends(int tolerance) { return compareFrames(drawGles(), drawSoftware(), tolerance); }

    /// Writes a picture into the temp folder under `name`.
    void writeImage(const std::string& name, const eng::Image& image)
    {
        ASSERT_TRUE(eng::saveImagePng(image, dir_.file(name)));
    }

    TempDir dir_;
    std::unique_ptr<EglContext> context_;
    std::unique_ptr<eng::GlesRenderer> gles_;
    std::unique_ptr<eng::OffscreenRenderer> software_;
    eng::Scene* scene_ = nullptr;
};

} // namespace glestest
