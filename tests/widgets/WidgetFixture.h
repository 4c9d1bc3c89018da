// Fixture of the widget tests: the component stage (StageTest) on a 1280 x 720 surface with
// a running scene, package files from a temp folder (first, for fixture files the test
// writes) before the build's generated assets, and message boxes captured.
#pragma once

#include "StageTest.h"
#include "TempDir.h"

#include "engine/base/MessageBox.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace widgettest {

struct ShownMessage {
    std::string message;
    std::string title;
};

class WidgetTest : public StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        ASSERT_FALSE(dir_.path().empty());
        // The tests probe missing and damaged files on purpose: they read the boxes shown.
        checksAssets_ = false;
        eng::FileUtils::instance().setSearchPaths({dir_.path(), SLOTS_ASSET_DIR});
        app_->setFrameSize(eng::Size(1280.f, 720.f));
        scene_ = runScene();
        eng::setMessageBoxPresenter([this](const char* message, const char* title) {
            shown_.push_back({message, title});
        });
    }

    void TearDown() override
    {
        eng::setMessageBoxPresenter({});
        StageTest::TearDown();
    }

    /// A new widget of class T, autoreleased like every createView does, for the tests that
    /// exercise a part of it without building it.
    template <class T>
    static T* bare()
    {
        return eng::autoreleased(new T());
    }

    void writeImage(const std::string& name, const eng::Image& image)
    {
        ASSERT_TRUE(eng::saveImagePng(image, dir_.file(name)));
    }
    void writeText(const std::string& name, const std::string& text)
    {
        std::ofstream(dir_.file(name), std::ios::binary) << text;
    }

    TempDir dir_;
    eng::Scene* scene_ = nullptr;
    std::vector<ShownMessage> shown_;
};

} // namespace widgettest
