// What the off-screen backend draws again from one frame to the next: the places of the
// calls that changed, areas grown around calls a clip would alter, the whole frame when
// most of it changed, and the cached layer kept and dropped. The pixels this leads to are
// checked against whole frames in CachedLayerTest; these cases pin the plans themselves.
#include "engine/render/FramePlanner.h"
#include "engine/render/Image.h"
#include "engine/render/ScaledCopies.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <ostream>

// SDL's rectangle lives in the global namespace, where comparisons and printing must be found.
bool operator==(const SDL_Rect& a, const SDL_Rect& b)
{
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

void PrintTo(const SDL_Rect& r, std::ostream* out)
{
    *out << "{" << r.x << ", " << r.y << ", " << r.w << " x " << r.h << "}";
}

using namespace eng;

namespace {

constexpr int kWidth = 1136;
constexpr int kHeight = 640;

DrawCommand copyAt(const Texture* texture, float x, float y, float w = 20.f, float h = 10.f)
{
    DrawCommand copy;
    copy.kind = DrawCommand::Kind::Copy;
    copy.texture = texture;
    copy.source = SDL_Rect{0, 0, static_cast<int>(w), static_cast<int>(h)};
    copy.destination = SDL_FRect{x, y, w, h};
    return copy;
}

class FramePlannerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        texture_ = Texture::create(Image::filled(20, 10, Color4B(1, 2, 3, 128)), "planned");
        other_ = Texture::create(Image::filled(20, 10, Color4B(3, 2, 1, 128)), "other");
        last_.reset(kWidth, kHeight, Color4B(0, 0, 0, 255));
        next_.reset(kWidth, kHeight, Color4B(0, 0, 0, 255));
    }
    void TearDown() override
    {
        texture_->release();
        other_->release();
    }

    /// Plans `next_` after `last_`, then makes `next_` the last frame and empties it.
    const FramePlan& planNext()
    {
        const FramePlan& plan = planner_.plan(last_, next_);
        last_.swap(next_);
        next_.reset(kWidth, kHeight, Color4B(0, 0, 0, 255));
        return plan;
    }
    /// Frames `count` times over, each the same calls as `fill` records.
    template <class Fill>
    void steadyFrames(int count, Fill fill)
    {
        for (int i = 0; i < count; ++i) {
            fill(next_);
            planNext();
        }
    }

    Texture* texture_ = nullptr;
    Texture* other_ = nullptr;
    DrawList last_, next_;
    FramePlanner planner_;
};

TEST_F(FramePlannerTest, AFrameLikeTheLastDrawsNothingAndAMovedCallItsTwoPlaces)
{
    auto scene = [this](DrawList& list, float x) {
        list.add(copyAt(texture_, 0.f, 0.f, 1136.f, 640.f));
        list.add(copyAt(other_, x, 50.f));
        list.add(copyAt(texture_, 900.f, 500.f));
    };
    scene(next_, 100.f);
    EXPECT_TRUE(planNext().whole) << "no frame before";
    scene(next_, 100.f);
    EXPECT_TRUE(planNext().areas.empty());
    scene(next_, 300.5f);
    const FramePlan& moved = planNext();
    ASSERT_EQ(moved.areas.size(), 2u);
    // Its reach: the destination's pixels and one more on every side.
    EXPECT_EQ(moved.areas[0], (SDL_Rect{99, 49, 22, 12}));
    EXPECT_EQ(moved.areas[1], (SDL_Rect{299, 49, 23, 12}));
    EXPECT_FALSE(moved.whole);
}

TEST_F(FramePlannerTest, AnInsertedCallRedrawsItsPlaceOnly)
{
    next_.add(copyAt(texture_, 10.f, 10.f));
    next_.add(copyAt(texture_, 400.f, 10.f));
    planNext();
    next_.add(copyAt(texture_, 10.f, 10.f));
    next_.add(copyAt(other_, 200.f, 300.f));
    next_.add(copyAt(texture_, 400.f, 10.f));
    const FramePlan& plan = planNext();
    ASSERT_EQ(plan.areas.size(), 1u);
    EXPECT_EQ(plan.areas[0], (SDL_Rect{199, 299, 22, 12}));
}

TEST_F(FramePlannerTest, AreasGrowAroundTrianglesTheyCut)
{
    const SDL_Vertex triangle[3] = {{{500.f, 100.f}, {255, 0, 0, 255}, {0.f, 0.f}},
                                    {{700.f, 100.f}, {255, 0, 0, 255}, {0.f, 0.f}},
                                    {{600.f, 300.f}, {255, 0, 0, 255}, {0.f, 0.f}}};
    auto scene = [&](DrawList& list, float x) {
        list.add(copyAt(texture_, x, 150.f));
        list.addTriangles(nullptr, 0, SDL_BLENDMODE_BLEND, nullptr, triangle, 3);
    };
    scene(next_, 490.f);
    planNext();
    scene(next_, 500.f);
    const FramePlan& plan = planNext();
    ASSERT_EQ(plan.areas.size(), 1u);
    EXPECT_EQ(plan.areas[0], (SDL_Rect{489, 99, 212, 202})) << "the copy's places and the whole triangle";
}

TEST_F(FramePlannerTest, MostOfTheFrameChangedIsDrawnWhole)
{
    next_.add(copyAt(texture_, 0.f, 0.f, 1000.f, 500.f));
    planNext();
    next_.add(copyAt(texture_, 5.f, 0.f, 1000.f, 500.f));
    EXPECT_TRUE(planNext().whole);
}

TEST_F(FramePlannerTest, TheCachedLayerKeepsWhatStaysTheSameUntilItChanges)
{
    // A costly still backdrop under a call that moves every frame.
    float x = 100.f;
    auto scene = [&](DrawList& list) {
        list.add(copyAt(texture_, 0.f, 0.f, 1136.f, 640.f));
        list.add(copyAt(other_, 0.f, 0.f, 1136.f, 640.f));
        list.add(copyAt(texture_, x, 100.f, 400.f, 400.f));
        x += 7.f;
    };
    steadyFrames(FramePlanner::kSteadyFrames, scene);
    scene(next_);
    const FramePlan& deepened = planNext();
    EXPECT_TRUE(deepened.whole);
    ASSERT_EQ(deepened.cacheAfter, 2u) << "the two still calls";
    planner_.cachedLayerTaken(2);
    scene(next_);
    const FramePlan& partial = planNext();
    EXPECT_FALSE(partial.whole);
    EXPECT_TRUE(partial.fromCachedLayer);
    EXPECT_EQ(partial.start, 2u);
    EXPECT_EQ(planner_.cachedCommands(), 2u);
    // The backdrop changes: what the layer holds is no longer this frame's.
    next_.add(copyAt(other_, 0.f, 0.f, 1136.f, 640.f));
    next_.add(copyAt(other_, 0.f, 0.f, 1136.f, 640.f));
    next_.add(copyAt(texture_, x, 100.f, 400.f, 400.f));
    const FramePlan& changed = planNext();
    EXPECT_FALSE(changed.fromCachedLayer);
    EXPECT_EQ(changed.start, 0u);
    EXPECT_EQ(planner_.cachedCommands(), 0u);
}

TEST_F(FramePlannerTest, ACallOfATextureThatIsGoneEqualsNothing)
{
    next_.add(copyAt(texture_, 10.f, 10.f));
    planNext();
    last_.forgetTexture(texture_); // a texture made next may get the same address
    next_.add(copyAt(texture_, 10.f, 10.f));
    const FramePlan& plan = planNext();
    ASSERT_EQ(plan.areas.size(), 1u);
    EXPECT_EQ(plan.areas[0], (SDL_Rect{9, 9, 22, 12}));
}

TEST_F(FramePlannerTest, ANewClearColourDrawsTheWholeFrame)
{
    next_.add(copyAt(texture_, 10.f, 10.f));
    planNext();
    next_.reset(kWidth, kHeight, Color4B(9, 9, 9, 255));
    next_.add(copyAt(texture_, 10.f, 10.f));
    const FramePlan& plan = planner_.plan(last_, next_);
    EXPECT_TRUE(plan.whole);
}

TEST(ScaledCopiesTest, ACopyIsMadeTheSecondFrameRunningAndDroppedWhenUnused)
{
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(picture, nullptr);
    int owner = 0; // any address names the texture
    const auto* texture = reinterpret_cast<const Texture*>(&owner);
    const ScaledCopies::Key key{texture, 0, SDL_Rect{0, 0, 40, 20}, 26, 13};
    ScaledCopies copies;
    copies.use(key, picture, 1);
    copies.use(key, picture, 3);
    EXPECT_EQ(copies.find(key), nullptr) << "not in two frames running";
    copies.use(key, picture, 4);
    SDL_Surface* copy = copies.find(key);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->w, 26);
    EXPECT_EQ(copy->h, 13);
    EXPECT_EQ(copies.bytes(), 26u * 13u * 4u);
    copies.endFrame(4 + ScaledCopies::kKeepFrames);
    EXPECT_NE(copies.find(key), nullptr);
    copies.endFrame(5 + ScaledCopies::kKeepFrames);
    EXPECT_EQ(copies.find(key), nullptr);
    EXPECT_EQ(copies.bytes(), 0u);
    copies.use(key, picture, 10);
    copies.use(key, picture, 11);
    ASSERT_NE(copies.find(key), nullptr);
    copies.forget(texture);
    EXPECT_EQ(copies.find(key), nullptr);
    SDL_FreeSurface(picture);
}

} // namespace
