// The window backend on SDL's dummy video driver (no display): it opens, draws with the
// software fallback, follows the window size and writes screenshots at the end of a frame.
// Its pixels do not survive a present, so it declines the cached layer and draws whole frames.
#include "TempDir.h"

#include "engine/render/Image.h"
#include "engine/render/WindowRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace eng;

TEST(WindowTest, DrawsAndSavesTheFrameWithoutADisplay)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto window = WindowRenderer::create("test", 568, 320);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->offersCachedLayer());
    TempDir dir;
    const Color4B green(0, 255, 0, 255);
    const ColorVertex quad[6] = {{{0.f, 0.f}, green},     {{568.f, 0.f}, green}, {{568.f, 320.f}, green},
                                 {{0.f, 0.f}, green},     {{568.f, 320.f}, green}, {{0.f, 320.f}, green}};
    window->beginFrame(Color4B(0, 0, 0, 255));
    EXPECT_EQ(window->viewport().frameSize(), Size(568.f, 320.f));
    window->drawColorTriangles(quad, 6, AffineTransform::identity(), BlendMode::Alpha); // bottom-left quarter
    ASSERT_TRUE(window->saveFrame(dir.file("shot.png")));
    window->endFrame();
    Image shot;
    ASSERT_TRUE(loadImageFile(dir.file("shot.png"), shot));
    EXPECT_EQ(shot.width, 568);
    EXPECT_EQ(shot.pixel(10, 310), green);                 // design (20, 20)
    EXPECT_EQ(shot.pixel(400, 20), Color4B(0, 0, 0, 255)); // outside the quarter
    const Vec2 touch = window->viewport().toDesign(Vec2(284.f, 160.f));
    EXPECT_FLOAT_EQ(touch.x, 568.f);
    EXPECT_FLOAT_EQ(touch.y, 320.f);
}
