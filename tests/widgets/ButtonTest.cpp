// Tap buttons and radio groups through real menus and touches, and the one-effect-per-frame
// sound queue they feed.
#include "WidgetFixture.h"

#include "widgets/ZKAudioTools.h"
#include "widgets/ZKImage.h"
#include "widgets/ZKRadioBtn.h"
#include "widgets/ZKSimpleButton.h"

#include "engine/input/Menu.h"

using namespace widgettest;

namespace {

// White is the neutral tint: a picture coloured with it shows its own colours, so the checks below
// read it as "not tinted".
constexpr eng::Color3B kWhite{255, 255, 255};

// The target of the buttons: records each tap and what the group said at that moment.
class TapProbe : public eng::Node {
public:
    static TapProbe* create() { return eng::autoreleased(new TapProbe()); }
    // Both vectors grow by one entry per call, so entry i of each describes the same tap.
    void onClick(eng::Ref* sender)
    {
        senders.push_back(sender);
        // -2 means that no group was attached, which keeps it apart from the -1 a group reports
        // before anything is chosen.
        groupIndexDuringTap.push_back(group ? group->getSltIndex() : -2);
    }

    ZKRadioBtnGroup* group = nullptr;
    std::vector<eng::Ref*> senders;
    std::vector<int> groupIndexDuringTap;
};

} // namespace

class ButtonTest : public WidgetTest {
protected:
    // The base set-up has to run first because scene_ is used right after it. The probe is
    // autoreleased, so adding it to the scene is what keeps it alive for the taps.
    void SetUp() override
    {
        WidgetTest::SetUp();
        probe_ = TapProbe::create();
        scene_->addChild(probe_);
        menu_ = eng::Menu::create();
        scene_->addChild(menu_);
    }

    ZKSimpleButton* button(const char* image, const eng::Vec2& at)
    {
        auto* made = new ZKSimpleButton();
        made->createView(image, probe_, ENG_MENU_HANDLER(TapProbe::onClick));
        made->setPosition(at);
        menu_->addChild(made);
        return made;
    }

    // Passing &group_ enrols the button in the group, so the order of radio() calls sets the
    // indices: the first button made is 0, the next 1.
    ZKRadioBtn* radio(const char* image, const char* overlay, const eng::Vec2& at)
    {
        auto* made = new ZKRadioBtn();
        made->createView(image, overlay, &group_, probe_, ENG_MENU_HANDLER(TapProbe::onClick));
        made->setPosition(at);
        menu_->addChild(made);
        return made;
    }

    // The point (5, 5) is in the node's own space, just inside its bottom-left corner, and is
    // converted so that the tap lands wherever the node stands. The node must be larger than 5
    // units each way.
    void tap(eng::Node* node) { eng::TouchDispatcher::instance().tap(node->convertToWorldSpace(eng::Vec2(5.f, 5.f))); }

    // Lists effects that have started, while pendingCount() tells how many still wait in the
    // queue.
    std::vector<std::string> effectsPlayed() const { return audio_->effectNames(); }

    TapProbe* probe_ = nullptr;
    eng::Menu* menu_ = nullptr;
    // The radio buttons work on this group through its address, so it is a fixture member that
    // outlives the test body.
    ZKRadioBtnGroup group_;
};

TEST_F(ButtonTest, SimpleButtonTintsWhilePressedAndQueuesItsSoundBeforeTheCallback)
{
    ZKSimpleButton* ok = button("common/yes.png", {300.f, 300.f});
    EXPECT_EQ(ok->getContentSize(), ok->getImage()->getContentSize());
    EXPECT_GT(ok->getContentSize().width, 0.f);
    EXPECT_EQ(ok->getImage()->getAnchorPoint(), eng::Vec2(0.f, 0.f));

    const eng::Vec2 on = ok->convertToWorldSpace(eng::Vec2(5.f, 5.f));
    // Press and release are sent separately, instead of through tap(), so that the held state can
    // be checked in between.
    eng::TouchDispatcher::instance().touchBegan(0, on);
    EXPECT_EQ(ok->getImage()->getColor(), ZKSimpleButton::kPressedColor);
    EXPECT_EQ(ZKAudioTools::getInst()->pendingCount(), 0u) << "no sound on press";
    eng::TouchDispatcher::instance().touchEnded(0, on);
    EXPECT_EQ(ok->getImage()->getColor(), kWhite);
    ASSERT_EQ(probe_->senders.size(), 1u);
    EXPECT_EQ(probe_->senders[0], ok);
    EXPECT_EQ(ZKAudioTools::getInst()->pendingCount(), 1u);
    // The release only queued the sound; it takes a frame for the queue to hand it to the audio
    // engine.
    frames(1);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"audio/click.mp3"});
}

TEST_F(ButtonTest, SimpleButtonSilenceAndDisabledColour)
{
    ZKSimpleButton* quiet = button("common/yes.png", {300.f, 300.f});
    quiet->setSound(nullptr);
    tap(quiet);
    EXPECT_EQ(probe_->senders.size(), 1u);
    EXPECT_EQ(ZKAudioTools::getInst()->pendingCount(), 0u);

    quiet->setEnabled(false);
    EXPECT_EQ(quiet->getImage()->getColor(), kWhite) << "white until a disabled colour is set";
    quiet->setDisabledColor({80, 80, 80});
    // The button is already disabled; disabling it again applies the new colour, so the check does
    // not depend on setDisabledColor() repainting by itself.
    quiet->setEnabled(false);
    EXPECT_EQ(quiet->getImage()->getColor(), (eng::Color3B{80, 80, 80}));
    tap(quiet);
    // Calling activate() directly goes round the touch route, so the button itself has to refuse
    // while disabled. The count stays at the 1 left by the first tap.
    quiet->activate();
    EXPECT_EQ(probe_->senders.size(), 1u) << "a disabled button does nothing";
    quiet->setEnabled(true);
    EXPECT_EQ(quiet->getImage()->getColor(), kWhite);

    quiet->setOpacity(90);
    EXPECT_EQ(quiet->getImage()->getOpacity(), 90);
}

TEST_F(ButtonTest, RadioCallbackSeesThePreviousChoiceAndTheGroupUpdatesAfter)
{
    ZKRadioBtn* two = radio("common/cost2.png", nullptr, {200.f, 400.f});
    ZKRadioBtn* three = radio("common/cost3.png", nullptr, {200.f, 300.f});
    ZKRadioBtn* four = radio("common/cost4.png", nullptr, {200.f, 200.f});
    probe_->group = &group_;
    ASSERT_EQ(group_.getButtons(), (std::vector<ZKRadioBtn*>{two, three, four}));
    EXPECT_EQ(group_.getSltIndex(), -1);

    tap(three);
    tap(four);
    // A tap on the button already chosen still calls back and leaves it chosen.
    tap(four);
    EXPECT_EQ(probe_->senders, (std::vector<eng::Ref*>{three, four, four}));
    // Each entry is the index before that tap took effect: nothing chosen (-1), then three (1),
    // then four (2).
    EXPECT_EQ(probe_->groupIndexDuringTap, (std::vector<int>{-1, 1, 2}));
    EXPECT_EQ(group_.getSltIndex(), 2);
    EXPECT_FALSE(two->isSlt());
    EXPECT_FALSE(three->isSlt());
    EXPECT_TRUE(four->isSlt());
    EXPECT_EQ(four->getImage()->getColor(), ZKRadioBtn::kSelectedColor);
    EXPECT_EQ(three->getImage()->getColor(), ZKRadioBtn::kIdleColor);
    // Three taps queued three sounds, and one starts per frame.
    frames(3);
    EXPECT_EQ(effectsPlayed().size(), 3u);
}

TEST_F(ButtonTest, GroupSelectionByButtonAndIndexIgnoresStrangers)
{
    ZKRadioBtn* a = radio("common/cost2.png", nullptr, {200.f, 400.f});
    ZKRadioBtn* b = radio("common/cost3.png", nullptr, {200.f, 300.f});
    ZKRadioBtn* c = radio("common/cost4.png", nullptr, {200.f, 200.f});
    group_.setSltByIndex(1);
    EXPECT_EQ(group_.getSltIndex(), 1);
    EXPECT_TRUE(b->isSlt());

    // With three buttons, 3 is the first index past the end, 5 lies further out and -1 is just
    // below the start.
    for (int outside : {5, 3, -1}) {
        SCOPED_TRACE(outside);
        // Chooses b again in every round, so that the outside index has a button to release.
        group_.setSltByIndex(1);
        group_.setSltByIndex(outside);
        // The index survives although no button is selected, so getSltIndex() alone does not prove
        // that a button is lit.
        EXPECT_EQ(group_.getSltIndex(), 1) << "index kept";
        EXPECT_FALSE(a->isSlt() || b->isSlt() || c->isSlt()) << "all released";
    }

    ZKRadioBtnGroup other;
    auto* stranger = new ZKRadioBtn();
    stranger->createView("common/cost5.png", &other, nullptr, nullptr);
    menu_->addChild(stranger);
    group_.setSlt(c);
    // A button of another group releases c, yet the index stays at 2, as with an outside index.
    group_.setSlt(stranger);
    EXPECT_EQ(group_.getSltIndex(), 2);
    EXPECT_FALSE(c->isSlt());

    group_.removeRadioBtn(stranger); // absent: nothing happens
    // Removing a moves the others down: b goes from 1 to 0 and c from 2 to 1, which is why index 0
    // selects b below.
    group_.removeRadioBtn(a);
    EXPECT_EQ(group_.getButtons(), (std::vector<ZKRadioBtn*>{b, c}));
    group_.setSltByIndex(0);
    EXPECT_TRUE(b->isSlt());
}

TEST_F(ButtonTest, RadioTintsFollowChoiceAndEnabledStateOrTheOverlayShowsTheChoice)
{
    ZKRadioBtn* plain = radio("common/cost2.png", nullptr, {200.f, 400.f});
    EXPECT_EQ(plain->getOverlay(), nullptr);
    EXPECT_EQ(plain->getImage()->getColor(), ZKRadioBtn::kIdleColor);
    plain->setSlt(true);
    plain->setEnabled(false);
    EXPECT_EQ(plain->getImage()->getColor(), ZKRadioBtn::kSelectedDisabledColor);
    plain->setEnabled(true);
    EXPECT_EQ(plain->getImage()->getColor(), kWhite);
    plain->setSlt(false);
    plain->setEnabled(false);
    EXPECT_EQ(plain->getImage()->getColor(), ZKRadioBtn::kIdleDisabledColor);
    tap(plain);
    EXPECT_TRUE(probe_->senders.empty()) << "a disabled radio button takes no tap";

    ZKRadioBtn* marked = radio("common/cost3.png", "common/x3.png", {200.f, 300.f});
    ASSERT_NE(marked->getOverlay(), nullptr);
    EXPECT_FALSE(marked->getOverlay()->isVisible());
    EXPECT_EQ(marked->getImage()->getColor(), kWhite) << "with an overlay the enabled states keep the tint";
    marked->setSlt(true);
    EXPECT_TRUE(marked->getOverlay()->isVisible());
    EXPECT_EQ(marked->getImage()->getColor(), kWhite);
    // The overlay replaces the tint only while the button is enabled; disabled, it is tinted like
    // a plain one.
    marked->setEnabled(false);
    EXPECT_EQ(marked->getImage()->getColor(), ZKRadioBtn::kSelectedDisabledColor);

    marked->setOpacity(40);
    EXPECT_EQ(marked->getImage()->getOpacity(), 40);
    EXPECT_TRUE(shown_.empty()) << "every picture was found";
}

TEST_F(ButtonTest, QueuedEffectsStartOnePerFrameInRequestOrder)
{
    ZKAudioTools* player = ZKAudioTools::getInst();
    player->addPlayEffect("audio/5ofkind.mp3");
    player->addPlayEffect("audio/click.mp3");
    player->addPlayEffect("audio/5ofkind.mp3");
    player->addPlayEffect(nullptr);
    EXPECT_TRUE(audio_->requests().empty()) << "nothing plays on request";
    for (int i = 0; i < 4; ++i) {
        frames(1);
        // Added after the second frame, with one effect still waiting, so row.mp3 starts on the
        // fourth frame.
        if (i == 1) player->addPlayEffect("audio/row.mp3"); // joins the back of the queue
    }
    // A fifth frame on an empty queue must add nothing; the null request left no entry either.
    frames(1);
    ASSERT_EQ(effectsPlayed(),
              (std::vector<std::string>{"audio/5ofkind.mp3", "audio/click.mp3", "audio/5ofkind.mp3", "audio/row.mp3"}));
    const auto& played = audio_->requests();
    for (size_t i = 1; i < played.size(); ++i) {
        EXPECT_EQ(played[i].frame, played[i - 1].frame + 1) << "one effect per frame";
        EXPECT_FALSE(played[i].loop);
    }
    EXPECT_EQ(player->pendingCount(), 0u);

    // A burst larger than any before grows the queue and keeps the order.
    for (int i = 0; i < 40; ++i) player->addPlayEffect(i % 2 ? "audio/click.mp3" : "audio/row.mp3");
    // Drops the four effects recorded earlier so that names[0] is the first of the burst. The 40
    // waiting requests are unaffected.
    audio_->clear();
    frames(40);
    const auto names = effectsPlayed();
    ASSERT_EQ(names.size(), 40u);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(names[static_cast<size_t>(i)], i % 2 ? "audio/click.mp3" : "audio/row.mp3");
}
