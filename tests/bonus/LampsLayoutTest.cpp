// What a player must read stays uncovered, checked in drawn frames at the design size
// (1136 × 640, one pixel a point): the lamps of the falling levels, lit or not, leave every
// symbol's pixels as they are, and the lamps question's check box leaves its words alone.
#include "BonusFixture.h"

#include "bonus/LightAskPop.h"
#include "bonus/LightView.h"
#include "screen/GameSlotIcon.h"
#include "screen/GameSlotItem.h"
#include "widgets/ZKLabel.h"

#include "engine/input/MenuItem.h"
#include "engine/render/OffscreenRenderer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using bonustest::BonusTest;

namespace {

constexpr int kWidth = 1136;
constexpr int kHeight = 640;
constexpr int kGlowFrames = 6; // one frame of a lit lamp's glow lasts 0.1 s

class LampsLayoutTest : public BonusTest {
protected:
    void TearDown() override
    {
        app->setRenderer(nullptr);
        BonusTest::TearDown();
    }

    /// Runs one frame drawn into the off-screen surface and gives its picture; the other
    /// frames stay undrawn.
    eng::Image drawnFrame()
    {
        if (!renderer) renderer = eng::OffscreenRenderer::create(kWidth, kHeight);
        if (!renderer) {
            ADD_FAILURE() << "no off-screen surface";
            return {};
        }
        app->setRenderer(renderer.get());
        frames(1);
        app->setRenderer(nullptr);
        return renderer->frameImage();
    }

    std::unique_ptr<eng::OffscreenRenderer> renderer;
};

/// The content box of `node` on screen, in design points.
eng::Rect screenBox(const eng::Node* node)
{
    const eng::Size size = node->getContentSize();
    const eng::Vec2 low = node->convertToWorldSpace(eng::Vec2(0.f, 0.f));
    const eng::Vec2 high = node->convertToWorldSpace(eng::Vec2(size.width, size.height));
    return eng::Rect(std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x),
                     std::abs(high.y - low.y));
}

/// Pixels of the boxes that differ between two frames (a pixel in two boxes counts twice).
int changedPixels(const eng::Image& a, const eng::Image& b, const std::vector<eng::Rect>& boxes)
{
    int changed = 0;
    for (const eng::Rect& box : boxes) {
        const int left = std::max(0, static_cast<int>(std::ceil(box.origin.x)));
        const int right = std::min(kWidth, static_cast<int>(std::floor(box.origin.x + box.size.width)));
        const int bottom = std::max(0, static_cast<int>(std::ceil(box.origin.y)));
        const int top = std::min(kHeight, static_cast<int>(std::floor(box.origin.y + box.size.height)));
        for (int y = bottom; y < top; ++y) {
            const int row = kHeight - 1 - y; // picture rows count from the top
            for (int x = left; x < right; ++x) changed += a.pixel(x, row) == b.pixel(x, row) ? 0 : 1;
        }
    }
    return changed;
}

/// The square of every symbol on the reels: an icon is an empty node at the symbol's
/// centre whose child shows the level's picture, one symbol size wide.
std::vector<eng::Rect> symbolBoxes(GameMainView* view, float symbolSize)
{
    std::vector<eng::Rect> boxes;
    for (const GameSlotItem* item : view->getSlotMachine()->getItems()) {
        for (int i = 0; i < item->getIconCount(); ++i) {
            const eng::Vec2 centre = item->getIcon(i)->convertToWorldSpace(eng::Vec2(0.f, 0.f));
            boxes.emplace_back(centre.x - symbolSize / 2.f, centre.y - symbolSize / 2.f, symbolSize, symbolSize);
        }
    }
    return boxes;
}

const std::vector<eng::Rect> kWholeScreen{eng::Rect(0.f, 0.f, kWidth, kHeight)};

TEST_F(LampsLayoutTest, LampsLitOrNotCoverNoSymbolOfTheFallingLevels)
{
    for (int level : {2, 3}) {
        GameMainView* view = openLevel(level);
        frames(120); // the opening fires over the reels have burnt out
        LightGameView* row = lamps()->getView();
        ASSERT_NE(row, nullptr);
        const std::vector<eng::Rect> symbols =
            symbolBoxes(view, static_cast<float>(data()->getLevelData()->getIconSize()));
        ASSERT_EQ(symbols.size(), 15u) << "level " << level;

        row->setVisible(false);
        const eng::Image bare = drawnFrame();
        row->setVisible(true);
        const eng::Image unlit = drawnFrame();
        EXPECT_EQ(changedPixels(bare, unlit, symbols), 0) << "unlit lamps over a symbol, level " << level;
        EXPECT_GT(changedPixels(bare, unlit, kWholeScreen), 5 * 1000) << "the lamps are drawn";

        lightLamps(LightGameView::kLampCount);
        for (int glow = 0; glow < LightView::kFrameCount; ++glow) {
            const eng::Image lit = drawnFrame();
            EXPECT_EQ(changedPixels(bare, lit, symbols), 0) << "lit lamps over a symbol, level " << level
                                                            << ", glow frame " << glow;
            frames(kGlowFrames - 1);
        }
    }
}

TEST_F(LampsLayoutTest, TheQuestionsCheckBoxSitsBesideItsWordsInsideTheDialog)
{
    GameMainView* view = openLevel(2);
    frames(120); // the opening fires have burnt out
    lamps()->popAskMenu();
    LightAskPop* pop = findPop<LightAskPop>(view);
    ASSERT_NE(pop, nullptr);
    frames(30); // the pop-in is over
    eng::Node* box = pop->getCheckBox();

    const eng::Image withBox = drawnFrame();
    box->setVisible(false);
    const eng::Image withoutBox = drawnFrame();
    box->setVisible(true);
    EXPECT_EQ(changedPixels(withBox, withoutBox, {screenBox(pop->getCheckText())}), 0) << "the box covers its words";
    EXPECT_EQ(changedPixels(withBox, withoutBox, {screenBox(pop->getMessage())}), 0);
    EXPECT_GT(changedPixels(withBox, withoutBox, {screenBox(box)}), 0) << "the box is drawn";

    const eng::Rect dialog = screenBox(pop);
    for (const eng::Node* part : {static_cast<const eng::Node*>(pop->getCheckText()), static_cast<const eng::Node*>(box)}) {
        const eng::Rect r = screenBox(part);
        EXPECT_GE(r.origin.x, dialog.origin.x);
        EXPECT_LE(r.origin.x + r.size.width, dialog.origin.x + dialog.size.width);
    }
    const eng::Rect words = screenBox(pop->getCheckText());
    EXPECT_LT(words.origin.x + words.size.width, screenBox(box).origin.x) << "the box stands right of its words";
}

} // namespace
