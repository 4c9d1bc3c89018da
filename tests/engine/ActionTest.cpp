// Action timing at 60 frames per second, composition, easing, tags and frame animation.
#include "EngineFixture.h"

#include "engine/actions/Actions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using enginetest::EngineTest;

// Gives each test a new node in the base fixture's scene, at the default position, so expected
// positions start from (0, 0) unless a test sets another. The base set-up has to run first, since
// scene_ is used straight after it.
class ActionTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        node_ = eng::Node::create();
        scene_->addChild(node_);
    }

    /// The 1-based frame on which `action`, run now on the node, is no longer running.
    int endFrame(eng::Action* action)
    {
        // The wait ends when the node has no running action at all, so the node must be idle
        // beforehand; an unrelated longer action would be measured instead.
        node_->runAction(action);
        // Holds the action through the wait, whatever the node does with its own reference at the
        // end; the release below balances it.
        action->retain();
        const int frame = frameWhen([&] { return node_->getNumberOfRunningActions() == 0; });
        action->release();
        return frame;
    }

    // Not owned here: the node stays usable as long as the scene holds it as a child.
    eng::Node* node_ = nullptr;
};

struct DurationCase {
    const char* name;
    // A maker instead of a finished action, because the table is built outside the test body and
    // the action has to be created while the fixture is up.
    std::function<eng::Action*()> make;
    // The duration times 60, rounded up, and at least 1: an action without duration still needs
    // one frame to run and finish.
    int endFrame;
};

class ActionEnd : public ActionTest, public ::testing::WithParamInterface<DurationCase> {};

TEST_P(ActionEnd, EndsOnTheFrameItsSummedTimeReachesTheDuration)
{
    EXPECT_EQ(endFrame(GetParam().make()), GetParam().endFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ActionEnd,
    ::testing::Values(
        DurationCase{"move_1s", [] { return eng::MoveTo::create(1.f, {10, 10}); }, 60},
        DurationCase{"delay_half", [] { return eng::DelayTime::create(0.5f); }, 30},
        DurationCase{"delay_zero", [] { return eng::DelayTime::create(0.f); }, 1},
        DurationCase{"instant", [] { return eng::Hide::create(); }, 1},
        DurationCase{"off_grid", [] { return eng::FadeTo::create(0.51f, 0); }, 31},
        DurationCase{"sequence_sums", [] { return eng::Sequence::create({eng::DelayTime::create(0.51f), eng::MoveBy::create(1.f, {1, 0})}); }, 91},
        DurationCase{"spawn_longest", [] { return eng::Spawn::create({eng::DelayTime::create(0.2f), eng::ScaleTo::create(0.75f, 2.f)}); }, 45},
        DurationCase{"repeat_three", [] { return eng::Repeat::create(eng::DelayTime::create(0.3f), 3); }, 54},
        DurationCase{"eased", [] { return eng::EaseBounceOut::create(eng::MoveBy::create(2.f, {5, 5})); }, 120},
        DurationCase{"long_sequence", [] {
            std::vector<eng::FiniteTimeAction*> steps;
            for (int i = 0; i < 100; ++i) steps.push_back(eng::DelayTime::create(0.1f));
            return eng::Sequence::create(steps);
        }, 600}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActionTest, MoveToLandsExactlyOnItsLastFrame)
{
    // Starting away from the origin separates a target from an offset: halfway from 10 to 70 is
    // 40, whereas moving by 70 would give 45.
    node_->setPosition(10, 20);
    node_->runAction(eng::MoveTo::create(1.f, {70, 80}));
    frames(30);
    EXPECT_FLOAT_EQ(node_->getPositionX(), 40.f);
    frames(29);
    EXPECT_LT(node_->getPositionX(), 70.f);
    frames(1);
    // Compared exactly, unlike the halfway value: the last frame must set the target itself and
    // not a rounded interpolation.
    EXPECT_EQ(node_->getPosition(), eng::Vec2(70, 80));
}

TEST_F(ActionTest, SequenceCarriesTheRemainderIntoTheNextStep)
{
    // The delay ends 1/150 s into frame 31; that part of the frame already moves.
    node_->runAction(eng::Sequence::create({eng::DelayTime::create(0.51f), eng::MoveBy::create(1.f, {60, 0})}));
    frames(30);
    EXPECT_FLOAT_EQ(node_->getPositionX(), 0.f);
    frames(1);
    // 31/60 s less 0.51 s leaves 0.0067 s, which at 60 units a second is x = 0.4. If the move
    // waited for the next frame, x would still be 0.
    EXPECT_NEAR(node_->getPositionX(), 60.f * (31.0 / 60.0 - 0.51), 1e-3);
}

TEST_F(ActionTest, SequenceRunsInstantStepsWhenTheirTimeComes)
{
    std::vector<int> calls;
    int frame = 0;
    node_->runAction(eng::Sequence::create({
        eng::CallFunc::create([&] { calls.push_back(frame); }),
        eng::DelayTime::create(0.5f),
        eng::CallFunc::create([&] { calls.push_back(frame); }),
        eng::CallFunc::create([&] { calls.push_back(frame); }),
        eng::DelayTime::create(0.25f),
        eng::CallFunc::create([&] { calls.push_back(frame); }),
    }));
    // The callbacks capture this loop variable by reference, so they record the 1-based frame
    // being run. The leading call records 1, not 0, because runAction itself executes nothing. The
    // two calls after 0.5 s share frame 30, and the last comes at 0.75 s, frame 45.
    for (frame = 1; frame <= 60; ++frame) frames(1);
    EXPECT_EQ(calls, (std::vector<int>{1, 30, 30, 45}));
}

TEST_F(ActionTest, SpawnRunsSideBySideAndEachPartEndsOnItsOwnFrame)
{
    node_->runAction(eng::Spawn::create({eng::MoveTo::create(1.f, {60, 0}), eng::FadeTo::create(0.5f, 0)}));
    frames(30);
    EXPECT_EQ(node_->getOpacity(), 0);
    // The fade is over at 0.5 s while the move is only halfway, so the finished part must keep its
    // end value until the spawn ends on frame 60.
    EXPECT_FLOAT_EQ(node_->getPositionX(), 30.f);
    frames(30);
    EXPECT_FLOAT_EQ(node_->getPositionX(), 60.f);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatForeverRestartsWithoutDrift)
{
    int count = 0;
    node_->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::DelayTime::create(0.1f), eng::CallFunc::create([&] { ++count; })})));
    // One round is 6 frames, so 6000 frames make 1000 rounds. A rounding error that pushed rounds
    // to a seventh frame would bring the count down towards 857.
    frames(6000);  // 100 s
    EXPECT_EQ(count, 1000);
    // The callback refers to the local count, so the endless action must be stopped before the
    // test returns.
    node_->stopAllActions();
}

TEST_F(ActionTest, RepeatForeverOfAnInstantRunsOncePerFrame)
{
    int count = 0;
    // The inner action takes no time, so restarting it until the frame's time is used up would
    // never end; one run per frame is the rule that bounds it.
    node_->runAction(eng::RepeatForever::create(eng::CallFunc::create([&] { ++count; })));
    frames(5);
    EXPECT_EQ(count, 5);
    node_->stopAllActions();
}

TEST_F(ActionTest, ByActionsAddToTheStateAtStart)
{
    node_->setScale(2.f);
    node_->setRotation(30.f);
    node_->setPosition(5, 5);
    // Each part changes a different property and builds on the value set above: scale 2 × 1.5 = 3,
    // rotation 30 − 90 = −60, and x 5 + 10 = 15 with y back on the ground at 5.
    node_->runAction(eng::Spawn::create({eng::ScaleBy::create(0.5f, 1.5f), eng::RotateBy::create(0.5f, -90.f),
                                         eng::JumpBy::create(0.5f, {10, 0}, 40.f, 2)}));
    frames(15);  // halfway: the second hop's start, on the ground
    EXPECT_NEAR(node_->getPositionY(), 5.f, 1e-3f);
    frames(3);  // a fifth of a hop later: up by 4·40·0.2·0.8
    EXPECT_NEAR(node_->getPositionY(), 5.f + 25.6f, 1e-2f);
    frames(12);
    EXPECT_FLOAT_EQ(node_->getScale(), 3.f);
    EXPECT_FLOAT_EQ(node_->getRotation(), -60.f);
    EXPECT_EQ(node_->getPosition(), eng::Vec2(15, 5));
}

TEST_F(ActionTest, ReverseUndoesAndRotateToTakesTheShortWay)
{
    eng::MoveBy* move = eng::MoveBy::create(0.5f, {30, -10});
    // The reverse is made before the move has run, so it can depend only on the offset: (30, -10)
    // becomes (-30, 10), and the node returns to its start.
    node_->runAction(eng::Sequence::create({move, move->reverse()}));
    frames(60);
    EXPECT_EQ(node_->getPosition(), eng::Vec2(0, 0));

    node_->setRotation(350.f);
    // From 350 to 10 the short way is +20 degrees, so the rotation passes 360 and stops at 370.
    // The result is not brought back into 0 to 360, which matters to code that compares angles.
    node_->runAction(eng::RotateTo::create(0.5f, 10.f));
    frames(15);
    EXPECT_NEAR(node_->getRotation(), 360.f, 1e-3f);
    frames(15);
    EXPECT_NEAR(node_->getRotation(), 370.f, 1e-3f);
}

TEST_F(ActionTest, FadeAndTintInterpolateFromTheirStart)
{
    node_->setOpacity(0);
    node_->setColor({0, 100, 200});
    node_->runAction(eng::Spawn::create({eng::FadeIn::create(1.f), eng::TintTo::create(1.f, 200, 100, 0)}));
    frames(30);
    // Half of 255 is 127.5 and must round to 128; cutting off the fraction would give 127.
    EXPECT_EQ(node_->getOpacity(), 128);
    EXPECT_EQ(node_->getColor(), (eng::Color3B{100, 100, 100}));
    frames(30);
    EXPECT_EQ(node_->getOpacity(), 255);
    EXPECT_EQ(node_->getColor(), (eng::Color3B{200, 100, 0}));
}

struct EaseCase {
    const char* name;
    std::function<eng::ActionEase*(eng::ActionInterval*)> make;
    // Linear progress from 0 to 1; the expected field is the eased progress for it.
    float t;
    float expected;
};

// Needs no scene or frames, since the curve is evaluated directly.
class EaseCurve : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseCurve, MatchesTheStandardDefinition)
{
    const EaseCase& c = GetParam();
    eng::ActionEase* ease = c.make(eng::DelayTime::create(1.f));
    EXPECT_NEAR(ease->curve(c.t), c.expected, 1e-5f);
    // Without the engine fixture the test empties the pool itself, which lets go of the ease and
    // its inner delay; neither may be used afterwards.
    eng::AutoreleasePool::instance().drain();
}

auto easeIn(float rate) { return [rate](eng::ActionInterval* a) -> eng::ActionEase* { return eng::EaseIn::create(a, rate); }; }
auto easeOut(float rate) { return [rate](eng::ActionInterval* a) -> eng::ActionEase* { return eng::EaseOut::create(a, rate); }; }
eng::ActionEase* bounce(eng::ActionInterval* a) { return eng::EaseBounceOut::create(a); }

INSTANTIATE_TEST_SUITE_P(
    Table, EaseCurve,
    ::testing::Values(EaseCase{"in2_half", easeIn(2.f), 0.5f, 0.25f},
                      EaseCase{"in3_tenth", easeIn(3.f), 0.1f, 0.001f},
                      EaseCase{"in02_half", easeIn(0.2f), 0.5f, 0.8705506f},
                      EaseCase{"out2_half", easeOut(2.f), 0.5f, 0.7071068f},
                      EaseCase{"out2_end", easeOut(2.f), 1.f, 1.f},
                      EaseCase{"in_bad_rate_is_linear", easeIn(0.f), 0.3f, 0.3f},
                      EaseCase{"bounce_start", bounce, 0.f, 0.f},
                      EaseCase{"bounce_first_arc", bounce, 0.2f, 0.3025f},
                      EaseCase{"bounce_second_arc", bounce, 0.5f, 0.765625f},
                      EaseCase{"bounce_third_arc", bounce, 0.8f, 0.94f},
                      EaseCase{"bounce_last_arc", bounce, 0.95f, 0.98453125f},
                      EaseCase{"bounce_end", bounce, 1.f, 1.f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActionTest, EasedMoveFollowsTheCurveAndEndsOnTarget)
{
    // Halfway in time the eased progress is 0.5² = 0.25, hence x = 25 of 100.
    node_->runAction(eng::EaseIn::create(eng::MoveBy::create(1.f, {100, 0}), 2.f));
    frames(30);
    EXPECT_NEAR(node_->getPositionX(), 25.f, 1e-3f);
    frames(30);
    EXPECT_FLOAT_EQ(node_->getPositionX(), 100.f);
}

TEST_F(ActionTest, EasedSequenceMovesThroughItsSteps)
{
    // The ease bends the progress of the sequence as a whole, not of each step, so the first step
    // is done after 0.25 s instead of 0.5 s.
    node_->runAction(eng::EaseOut::create(
        eng::Sequence::create({eng::MoveBy::create(0.5f, {10, 0}), eng::MoveBy::create(0.5f, {0, 10})}), 2.f));
    frames(15);  // eased progress √0.25 = 0.5: the first step just done
    EXPECT_NEAR(node_->getPositionX(), 10.f, 1e-3f);
    EXPECT_NEAR(node_->getPositionY(), 0.f, 1e-3f);
    frames(45);
    EXPECT_EQ(node_->getPosition(), eng::Vec2(10, 10));
}

TEST_F(ActionTest, TagsFindAndStopActions)
{
    eng::Action* roll = eng::MoveBy::create(1.f, {60, 0});
    roll->setTag(100);
    node_->runAction(roll);
    node_->runAction(eng::DelayTime::create(5.f));
    EXPECT_EQ(node_->getActionByTag(100), roll);
    EXPECT_EQ(node_->getActionByTag(5), nullptr);
    frames(10);
    node_->stopActionByTag(100);
    // Looked up by tag again, because the stopped action may already be destroyed and its pointer
    // is no longer good to use.
    EXPECT_EQ(node_->getActionByTag(100), nullptr);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
    frames(10);
    // Ten frames at 60 units a second give 10; stopping leaves the node there, neither finishing
    // the move nor undoing it.
    EXPECT_FLOAT_EQ(node_->getPositionX(), 10.f);
    node_->stopAllActions();
}

TEST_F(ActionTest, ActionStartedDuringAFrameFirstAdvancesInTheNext)
{
    eng::Node* other = eng::Node::create();
    scene_->addChild(other);
    // The first step moves `other`'s action into being mid-frame; it must not move yet.
    node_->runAction(eng::CallFunc::create([&] { other->runAction(eng::MoveBy::create(1.f, {60, 0})); }));
    frames(1);
    EXPECT_FLOAT_EQ(other->getPositionX(), 0.f);
    // A full 60 frames after the starting one bring the whole second; an advance in the starting
    // frame would have shown x = 1 above.
    frames(60);
    EXPECT_FLOAT_EQ(other->getPositionX(), 60.f);
}

TEST_F(ActionTest, ActionsMayStopOthersFromTheirCallbacks)
{
    eng::Node* victim = eng::Node::create();
    scene_->addChild(victim);
    victim->runAction(eng::MoveBy::create(1.f, {60, 0}));
    node_->runAction(eng::Sequence::create({
        eng::DelayTime::create(0.25f),
        eng::CallFunc::create([&] {
            // Removes a node whose own action is running while actions are being stepped. The
            // victim may be destroyed by this, so nothing touches it afterwards.
            victim->removeFromParent();
            node_->runAction(eng::FadeOut::create(0.25f));
        }),
    }));
    frames(15);
    // The sequence ended on this frame with its callback, so the one action left is the fade added
    // from inside it. It must survive the clean-up of the sequence and finish 15 frames later.
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
    frames(15);
    EXPECT_EQ(node_->getOpacity(), 0);
}

TEST_F(ActionTest, CloneRunsIndependentlyAndARunningActionIsNotRunTwice)
{
    eng::Node* other = eng::Node::create();
    scene_->addChild(other);
    eng::Action* move = eng::MoveBy::create(0.5f, {30, 0});
    node_->runAction(move);
    other->runAction(move);  // refused: one target at a time
    // The clone carries the duration and offset but not the running state or target, so both nodes
    // cover 30 units side by side.
    other->runAction(move->clone());
    frames(30);
    EXPECT_FLOAT_EQ(node_->getPositionX(), 30.f);
    EXPECT_FLOAT_EQ(other->getPositionX(), 30.f);
}

TEST_F(ActionTest, CallFuncVariantsPassNodeAndRetainedObject)
{
    bool destroyed = false;
    eng::Ref* payload = enginetest::ProbeNode::create("payload", nullptr, &destroyed);
    eng::Node* seenNode = nullptr;
    eng::Ref* seenObject = nullptr;
    node_->runAction(eng::Sequence::create({
        eng::CallFuncN::create([&](eng::Node* n) { seenNode = n; }),
        eng::CallFuncO::create([&](eng::Ref* o) { seenObject = o; }, payload),
    }));
    frames(1);
    EXPECT_EQ(seenNode, node_);
    // The payload may already be gone, so this compares addresses and must not look inside the
    // object.
    EXPECT_EQ(seenObject, payload);
    EXPECT_TRUE(destroyed);  // released with the finished sequence after the pool let go
}

/// A node that shows animation frames: it records every frame it is given.
class FrameNode : public eng::Node, public eng::AnimationFrameTarget {
public:
    static FrameNode* create() { return eng::autoreleased(new FrameNode()); }
    void showAnimationFrame(eng::Ref* frame) override
    {
        current = frame;
        shown.push_back(frame);
    }
    // Lets an animation remember what was shown before it started, so that it can put it back.
    eng::Ref* currentAnimationFrame() const override { return current; }

    eng::Ref* current = nullptr;
    std::vector<eng::Ref*> shown;
};

TEST_F(ActionTest, AnimateShowsEachFrameOnTimeAndCanRestore)
{
    std::vector<eng::Ref*> items = {eng::Node::create(), eng::Node::create(), eng::Node::create()};
    eng::Ref* original = eng::Node::create();
    FrameNode* sprite = FrameNode::create();
    // Set directly and not through showAnimationFrame, so the record below starts with the
    // animation's first frame.
    sprite->current = original;
    scene_->addChild(sprite);
    eng::Animation* animation = eng::Animation::create(items, 0.3f);
    animation->setRestoreOriginalFrame(true);
    sprite->runAction(eng::Animate::create(animation));

    frames(1);
    EXPECT_EQ(sprite->current, items[0]);
    frames(17);
    EXPECT_EQ(sprite->current, items[1]);  // 0.3 s reached on frame 18
    frames(18);
    EXPECT_EQ(sprite->current, items[2]);
    frames(17);
    EXPECT_EQ(sprite->current, items[2]);
    frames(1);  // 0.9 s: over, the original comes back
    EXPECT_EQ(sprite->current, original);
    // Four calls for 54 frames: a picture is handed over when it changes, not on every tick, and
    // the restored one counts as a call too.
    EXPECT_EQ(sprite->shown, (std::vector<eng::Ref*>{items[0], items[1], items[2], original}));
}

TEST_F(ActionTest, AnimateForeverWrapsAround)
{
    std::vector<eng::Ref*> items = {eng::Node::create(), eng::Node::create()};
    FrameNode* sprite = FrameNode::create();
    scene_->addChild(sprite);
    sprite->runAction(eng::RepeatForever::create(eng::Animate::create(eng::Animation::create(items, 0.25f))));
    frames(40);  // 0, 1 at frame 15, 0 again at frame 30
    EXPECT_EQ(sprite->current, items[0]);
    EXPECT_EQ(sprite->shown.size(), 3u);
    sprite->stopAllActions();
}

TEST_F(ActionTest, AnimateOnAPlainNodeDoesNothing)
{
    // A plain node cannot show animation frames, yet the action still takes its 0.1 s, six frames,
    // and ends normally, so a sequence around it would keep its timing.
    node_->runAction(eng::Animate::create(eng::Animation::create({eng::Node::create()}, 0.1f)));
    frames(6);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

} // namespace
