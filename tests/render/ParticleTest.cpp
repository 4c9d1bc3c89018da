// Particle systems from files and presets: emission, lifetime, auto-removal, drawing, and
// that they leave the game's random sequence alone.
#include "RenderFixture.h"

#include "slot/GameRandom.h"

#include "engine/scene/ParticleSystem.h"

using namespace eng;
using namespace rendertest;

namespace {

// A burst with easy numbers: 20 particles living 1 second each make 20 a second, and 0.5 seconds
// of emission make about 10 in all. The texture is named without a folder.
const char* kBurst = R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>
<key>maxParticles</key><integer>20</integer><key>duration</key><real>0.5</real>
<key>emitterType</key><integer>0</integer><key>angle</key><real>90</real><key>angleVariance</key><real>20</real>
<key>speed</key><real>60</real><key>particleLifespan</key><real>1</real><key>particleLifespanVariance</key><real>0</real>
<key>startParticleSize</key><real>12</real><key>finishParticleSize</key><real>-1</real>
<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>1</real><key>startColorBlue</key><real>0</real>
<key>startColorAlpha</key><real>1</real><key>finishColorAlpha</key><real>1</real>
<key>gravityx</key><real>0</real><key>gravityy</key><real>-10</real>
<key>blendFuncSource</key><integer>770</integer><key>blendFuncDestination</key><integer>771</integer>
<key>textureFileName</key><string>spark.png</string></dict></plist>)";

} // namespace

TEST_F(RenderTest, ParticleFileEmitsRunsOutAndRemovesItself)
{
    writeSolid("fx/spark.png", 8, 8, kWhite);
    writeText("fx/burst.plist", kBurst);
    ParticleSystem* burst = ParticleSystem::create("fx/burst.plist");
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->getTexture()->name(), "fx/spark.png"); // beside the .plist
    burst->setAutoRemoveOnFinish(true);
    burst->setPosition(300.f, 300.f);
    scene_->addChild(burst);
    app_->advance(0.25);
    // 20 a second for 0.25 seconds is 5; one more or less allows for the rounding to frames.
    EXPECT_NEAR(static_cast<double>(burst->getParticleCount()), 5.0, 1.0);
    // At 0.55 seconds emission has ended and no particle has reached its age of 1 second, so the
    // count is at its highest.
    app_->advance(0.3);
    EXPECT_FALSE(burst->isActive());
    const size_t peak = burst->getParticleCount();
    EXPECT_GE(peak, 9u);
    EXPECT_LE(peak, 20u);
    const Color4B lit = at(300.f, 320.f); // yellow sparks rising from the source
    EXPECT_GT(lit.r + lit.g, 200);
    // The last particle is born by 0.5 and dies by 1.5 seconds; the clock now stands at 1.65. The
    // system has left the scene by then, so burst must not be used after this.
    app_->advance(1.1);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(RenderTest, ParticlesUseTheirOwnRandomNumbers)
{
    GameRandom::seed(7);
    const long expected = GameRandom::draw();
    // The same seed again, so the next draw repeats the expected number unless the particles have
    // taken one in between.
    GameRandom::seed(7);
    ParticleSystem* sun = ParticleSystem::createSun();
    sun->setPosition(500.f, 300.f);
    scene_->addChild(sun);
    app_->advance(0.5);
    // Without live particles the check below would prove nothing.
    EXPECT_GT(sun->getParticleCount(), 0u);
    EXPECT_EQ(GameRandom::draw(), expected);
}

TEST_F(RenderTest, PresetsDrawAroundTheirPosition)
{
    ParticleSystem* meteor = ParticleSystem::createMeteor();
    meteor->setPosition(568.f, 320.f);
    scene_->addChild(meteor);
    app_->advance(0.5);
    EXPECT_GT(meteor->getParticleCount(), 10u);
    EXPECT_LE(meteor->getParticleCount(), static_cast<size_t>(meteor->getConfig().maxParticles));
    EXPECT_TRUE(meteor->getConfig().additive);
    // The channels are summed because the preset's colour is not what is tested, only that
    // something is lit at its position.
    const Color4B centre = at(568.f, 320.f);
    EXPECT_GT(centre.r + centre.g + centre.b, 60);
    EXPECT_TRUE(near(at(100.f, 100.f), kBlack));
    EXPECT_EQ(ParticleSystem::create("absent.plist"), nullptr);
}
