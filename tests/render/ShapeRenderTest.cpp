// Colour layers, draw nodes and progress bars drawn off screen.
#include "RenderFixture.h"

#include "engine/scene/ColorLayer.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"

using namespace eng;
using namespace rendertest;

// Opacity blends with the black background: white at 128 of 255 gives a grey of 128, and the frame
// itself stays opaque.
TEST_F(RenderTest, ColorLayerFillsItsBoxAtItsOpacity)
{
    ColorLayer* dim = ColorLayer::create(Color4B(255, 255, 255, 128), 200.f, 100.f);
    dim->setPosition(100.f, 100.f);
    scene_->addChild(dim);
    render();
    EXPECT_TRUE(near(at(150.f, 150.f), Color4B(128, 128, 128, 255)));
    EXPECT_TRUE(near(at(310.f, 150.f), kBlack));
    // Without a size the layer takes the whole design area.
    EXPECT_EQ(ColorLayer::create(kRed)->getContentSize(), Size(1136.f, 640.f));
}

// The radius is half the thickness: a radius of 5 around y 100 covers 95 to 105, so 103 is lit and
// 107 is not.
TEST_F(RenderTest, DrawNodeSegmentsHaveRadiusAndRoundEnds)
{
    DrawNode* lines = DrawNode::create();
    lines->drawSegment(Vec2(100.f, 100.f), Vec2(300.f, 100.f), 5.f, Color4F(1.f, 0.f, 0.f, 1.f));
    scene_->addChild(lines);
    render();
    EXPECT_TRUE(near(at(200.f, 103.f), kRed));
    EXPECT_TRUE(near(at(200.f, 107.f), kBlack));
    EXPECT_TRUE(near(at(97.f, 100.f), kRed));  // the round cap passes the end point
    // This point is 5 left of the end and 5 above it, about 7.1 away and so beyond the radius of
    // 5.
    EXPECT_TRUE(near(at(95.f, 105.f), kBlack)); // but not as a square
    // Clearing drops the recorded shapes, while the node stays in the scene and draws nothing.
    lines->clear();
    render();
    EXPECT_TRUE(near(at(200.f, 100.f), kBlack));
}

// Points are local to the node, so the square around its position (200, 200) spans 170 to 230. The
// border of 4 lies half on each side of the edge, from 228 to 232 on the right.
TEST_F(RenderTest, DrawNodePolygonHasFillAndBorder)
{
    DrawNode* box = DrawNode::create();
    box->setPosition(200.f, 200.f);
    const Vec2 square[4] = {{-30.f, -30.f}, {30.f, -30.f}, {30.f, 30.f}, {-30.f, 30.f}};
    box->drawPolygon(square, 4, Color4F(0.f, 0.f, 1.f, 1.f), 4.f, Color4F(0.f, 1.f, 0.f, 1.f));
    // The second shape joins the first on the same node; in design points it spans x 260 to 280
    // and y 190 to 210.
    const Vec2 frame[4] = {{60.f, -10.f}, {80.f, -10.f}, {80.f, 10.f}, {60.f, 10.f}};
    box->drawPolygon(frame, 4, Color4F(0.f, 0.f, 0.f, 0.f), 2.f, Color4F(1.f, 0.f, 0.f, 1.f));
    scene_->addChild(box);
    render();
    EXPECT_TRUE(near(at(200.f, 200.f), kBlue));
    EXPECT_TRUE(near(at(200.f, 230.5f), kGreen));  // the border straddles the edge
    EXPECT_TRUE(near(at(228.f, 200.f), kGreen));
    EXPECT_TRUE(near(at(233.f, 200.f), kBlack));
    EXPECT_TRUE(near(at(230.f, 230.f), kGreen));   // corners close
    EXPECT_TRUE(near(at(270.f, 200.f), kBlack));   // no fill
    EXPECT_TRUE(near(at(260.f, 200.f), kRed));
    // The node's opacity also applies to shapes recorded earlier, without drawing them again.
    box->setOpacity(0);
    render();
    EXPECT_TRUE(near(at(200.f, 200.f), kBlack));
}

// Each case draws a 100 × 100 picture, so a percentage of a bar equals a number of design units,
// and the sample points lie a little to each side of the expected edge.
TEST_F(RenderTest, ProgressBarShowsItsShare)
{
    writeSolid("fill.png", 100, 100, kGreen);
    struct Case {
        const char* name;
        ProgressBar::Type type;
        // For a bar, the midpoint is the place that stays filled while it grows, and the rate says
        // along which axis it grows. For a radial one, the midpoint is the centre of the turn.
        Vec2 midpoint, rate;
        float percent;
        std::vector<Vec2> shown, hidden; // offsets from the bar's bottom-left corner
    };
    // At 30 percent a midpoint x of 0 fills 0 to 30, and a midpoint x of 1 fills 70 to 100. The
    // radial kind starts at the top and runs clockwise: 25 percent is the upper right quarter, and
    // 75 percent leaves out just the upper left one.
    const Case cases[] = {
        {"bar from the left", ProgressBar::Type::Bar, {0.f, 0.5f}, {1.f, 0.f}, 30.f,
         {{5.f, 50.f}, {28.f, 95.f}}, {{35.f, 50.f}, {95.f, 5.f}}},
        {"bar from the right", ProgressBar::Type::Bar, {1.f, 0.5f}, {1.f, 0.f}, 30.f,
         {{95.f, 50.f}, {72.f, 5.f}}, {{65.f, 50.f}}},
        {"bar growing upwards", ProgressBar::Type::Bar, {0.5f, 0.f}, {0.f, 1.f}, 50.f,
         {{5.f, 45.f}, {95.f, 5.f}}, {{50.f, 55.f}}},
        {"radial quarter", ProgressBar::Type::Radial, {0.5f, 0.5f}, {1.f, 1.f}, 25.f,
         {{75.f, 75.f}, {55.f, 95.f}, {95.f, 55.f}}, {{25.f, 75.f}, {75.f, 25.f}, {25.f, 25.f}}},
        {"radial three quarters", ProgressBar::Type::Radial, {0.5f, 0.5f}, {1.f, 1.f}, 75.f,
         {{75.f, 75.f}, {75.f, 25.f}, {25.f, 25.f}}, {{25.f, 75.f}}},
        {"empty", ProgressBar::Type::Bar, {0.f, 0.5f}, {1.f, 0.f}, 0.f, {}, {{5.f, 50.f}}},
        {"full radial", ProgressBar::Type::Radial, {0.5f, 0.5f}, {1.f, 1.f}, 100.f,
         {{25.f, 75.f}, {5.f, 95.f}, {95.f, 5.f}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressBar* bar = ProgressBar::create(Sprite::create("fill.png"));
        bar->setType(c.type);
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.percent);
        // With the anchor in the bottom-left corner, the offsets of a case can be added straight
        // to the position.
        bar->setAnchorPoint(Vec2(0.f, 0.f));
        bar->setPosition(400.f, 200.f);
        scene_->addChild(bar);
        render();
        for (const Vec2& p : c.shown) EXPECT_TRUE(near(at(400.f + p.x, 200.f + p.y), kGreen)) << p.x << "," << p.y;
        for (const Vec2& p : c.hidden) EXPECT_TRUE(near(at(400.f + p.x, 200.f + p.y), kBlack)) << p.x << "," << p.y;
        // Otherwise the green of this bar would still show where the next case expects black.
        bar->removeFromParent();
    }
    ProgressBar* bar = ProgressBar::create(Sprite::create("fill.png"));
    // Percentages above 100 are cut to 100.
    bar->setPercentage(250.f);
    EXPECT_EQ(bar->getPercentage(), 100.f);
    // A bar needs a sprite to show, so null gives null.
    EXPECT_EQ(ProgressBar::create(nullptr), nullptr);
}
