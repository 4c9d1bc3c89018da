// The touch dispatcher (priority, swallowing, changes during a dispatch, invisible owners),
// menus and their items, and the back key.
#include "RenderFixture.h"

#include "engine/input/KeypadDispatcher.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/scene/Sprite.h"

#include <functional>
#include <string>
#include <vector>

using namespace eng;
using namespace rendertest;

namespace {

// A handler that writes what it hears into a shared log.
class Recorder : public TouchHandler {
public:
    // The log is held by reference, so recorders given the same one append to a single sequence
    // and the tests can compare order across handlers. It must outlive them.
    Recorder(std::string name, std::vector<std::string>& log, bool claims = true)
        : name_(std::move(name)), log_(log), claims_(claims) {}
    bool onTouchBegan(const Touch&) override
    {
        log_.push_back(name_ + ":began");
        // The entry is logged before the hook runs, so whatever the hook changes in the dispatcher
        // happens after "began" is recorded and while the dispatch is still under way.
        if (onBegan) onBegan();
        return claims_;
    }
    void onTouchMoved(const Touch&) override { log_.push_back(name_ + ":moved"); }
    void onTouchEnded(const Touch&) override { log_.push_back(name_ + ":ended"); }

    std::function<void()> onBegan;

private:
    std::string name_;
    std::vector<std::string>& log_;
    bool claims_;
};

// A node that takes touches (the dispatcher skips it while it is invisible).
class TouchNode : public Node, public Recorder {
public:
    // The third argument is left at its default, so a visible node claims the touch and goes on to
    // hear the end as well.
    TouchNode(std::vector<std::string>& log) : Recorder("node", log) {}
};

// Receives menu taps through a target + handler pair.
class Target : public Ref {
public:
    // The sender is kept as a bare pointer without a retain, so the entries serve for counting
    // taps and must not be used once the item is gone.
    void onTap(Ref* sender) { taps.push_back(sender); }
    std::vector<Ref*> taps;
};

using Log = std::vector<std::string>;

} // namespace

// Lower numbers hear first: -10, -5, then 10. "passer" is registered as swallowing but returns
// false from began, so it neither stops the touch nor hears its end. "late" claims and swallows,
// so "same" behind it hears nothing.
TEST_F(RenderTest, LowerPriorityFirstAndSwallowingStops)
{
    Log log;
    Recorder late("late", log), early("early", log), passer("passer", log, false), same("same", log);
    auto& touches = TouchDispatcher::instance();
    touches.addTargetedHandler(&late, 10, true);
    touches.addTargetedHandler(&early, -5, false);
    touches.addTargetedHandler(&passer, -10, true);
    touches.addTargetedHandler(&same, 10, true); // equal priority: after the one added first
    touches.tap(Vec2(10.f, 10.f));
    EXPECT_EQ(log, (Log{"passer:began", "early:began", "late:began", "early:ended", "late:ended"}));
    log.clear();
    // Adding a handler that is already listed replaces its entry. Had the old one at 10 stayed,
    // "late" would still come before "same" in the next log; now "same" swallows the touch first.
    touches.addTargetedHandler(&late, 20, true); // moves behind "same"
    touches.tap(Vec2(10.f, 10.f));
    EXPECT_EQ(log, (Log{"passer:began", "early:began", "same:began", "early:ended", "same:ended"}));
    // The recorders live on the stack and the dispatcher outlives them, so they are taken off
    // before the function returns.
    touches.removeAllHandlers();
}

TEST_F(RenderTest, HandlersChangeDuringADispatch)
{
    Log log;
    Recorder first("first", log), second("second", log), added("added", log);
    auto& touches = TouchDispatcher::instance();
    touches.addTargetedHandler(&first, 0, false);
    touches.addTargetedHandler(&second, 1, false);
    // Adding during a dispatch: the newcomer waits for the next touch even at a priority
    // that would have put it next. Removing: the removed one hears nothing more.
    first.onBegan = [&] {
        touches.addTargetedHandler(&added, 0, false);
        // "second" was listed when this dispatch began but its turn had not come, so its absence
        // from the log shows that a removal takes effect at once.
        touches.removeHandler(&second);
    };
    touches.touchBegan(1, Vec2(5.f, 5.f));
    // The hook would run on each later began too and register "added" again in the middle of the
    // tap, so it is cleared first.
    first.onBegan = nullptr;
    touches.touchEnded(1, Vec2(5.f, 5.f));
    EXPECT_EQ(log, (Log{"first:began", "first:ended"}));
    log.clear();
    // Both handlers have priority 0 and neither swallows, so both hear the tap, in the order they
    // were added.
    touches.tap(Vec2(5.f, 5.f));
    EXPECT_EQ(log, (Log{"first:began", "added:began", "first:ended", "added:ended"}));
    log.clear();
    // A handler removed while it follows a touch gets no end.
    touches.touchBegan(2, Vec2(5.f, 5.f));
    touches.removeHandler(&added);
    touches.touchMoved(2, Vec2(6.f, 6.f));
    touches.touchEnded(2, Vec2(6.f, 6.f));
    EXPECT_EQ(log, (Log{"first:began", "added:began", "first:moved", "first:ended"}));
    touches.removeAllHandlers();
}

TEST_F(RenderTest, InvisibleNodesTakeNoTouches)
{
    Log log;
    auto* node = new TouchNode(log);
    Node* parent = Node::create();
    parent->addChild(node);
    // The parent holds the node from addChild on, so the reference from new can be given up here
    // while the bare pointer stays usable.
    node->release();
    scene_->addChild(parent);
    TouchDispatcher::instance().addTargetedHandler(node, 0, true);
    // Only the parent is hidden; the node's own flag is untouched. The empty log therefore depends
    // on the visibility of ancestors being taken into account.
    parent->setVisible(false);
    TouchDispatcher::instance().tap(Vec2(1.f, 1.f));
    EXPECT_TRUE(log.empty());
    parent->setVisible(true);
    TouchDispatcher::instance().tap(Vec2(1.f, 1.f));
    EXPECT_EQ(log, (Log{"node:began", "node:ended"}));
    // The registration was made by hand, so it is undone by hand while the scene still keeps the
    // node alive.
    TouchDispatcher::instance().removeHandler(node);
}

TEST_F(RenderTest, MenuItemTappedInsideAndOutside)
{
    auto* target = new Target();
    MenuItem* item = MenuItem::create(target, ENG_MENU_HANDLER(Target::onTap));
    item->setContentSize(Size(100.f, 40.f));
    // The position is the centre: a 100 × 40 item reaches 50 to each side and 20 up and down.
    item->setPosition(300.f, 200.f); // box 250..350 × 180..220
    Menu* menu = Menu::create({item});
    scene_->addChild(menu);
    auto& touches = TouchDispatcher::instance();
    struct Case {
        Vec2 down, up;
        bool fires;
    };
    // The second case starts and lifts one unit inside opposite corners, so travel within the box
    // does not spoil a tap.
    const Case cases[] = {
        {{300.f, 200.f}, {300.f, 200.f}, true},
        {{251.f, 181.f}, {349.f, 219.f}, true},
        {{240.f, 200.f}, {300.f, 200.f}, false}, // began outside: the menu does not claim it
        {{300.f, 200.f}, {400.f, 200.f}, false}, // slid off before lifting
    };
    for (const Case& c : cases) {
        target->taps.clear();
        touches.touchBegan(0, c.down);
        touches.touchMoved(0, c.up);
        touches.touchEnded(0, c.up);
        EXPECT_EQ(target->taps.size(), c.fires ? 1u : 0u) << c.down.x << "," << c.up.x;
    }
    // Pressed while the finger is on it; disabled and invisible items take nothing.
    touches.touchBegan(0, Vec2(300.f, 200.f));
    // Selection starts with began, before any move. Moving to x = 500, beyond the right edge at
    // 350, drops it while the finger is still down.
    EXPECT_TRUE(item->isSelected());
    touches.touchMoved(0, Vec2(500.f, 200.f));
    EXPECT_FALSE(item->isSelected());
    touches.touchEnded(0, Vec2(500.f, 200.f));
    target->taps.clear();
    item->setEnabled(false);
    touches.tap(Vec2(300.f, 200.f));
    // Enabled again before being hidden, so that the second tap is refused for invisibility alone.
    item->setEnabled(true);
    item->setVisible(false);
    touches.tap(Vec2(300.f, 200.f));
    EXPECT_TRUE(target->taps.empty());
    target->release();
}

TEST_F(RenderTest, MenuHitTestUsesTheWorldBoxAndTopmostItem)
{
    int taps[2] = {0, 0};
    MenuItem* below = MenuItem::create();
    below->setCallback([&](Ref*) { ++taps[0]; });
    below->setContentSize(Size(100.f, 20.f));
    below->setPosition(100.f, 100.f);
    MenuItem* above = MenuItem::create();
    above->setCallback([&](Ref*) { ++taps[1]; });
    above->setContentSize(Size(100.f, 20.f));
    above->setPosition(100.f, 100.f);
    // With the menu's offset of 200, both items are centred on (300, 100). The turned one covers
    // 290..310 × 50..150 and the flat one 250..350 × 90..110.
    above->setRotation(90.f); // now 20 wide, 100 high
    Menu* menu = Menu::create({below, above});
    menu->setPosition(200.f, 0.f);
    scene_->addChild(menu);
    auto& touches = TouchDispatcher::instance();
    touches.tap(Vec2(300.f, 140.f)); // only inside the turned item
    touches.tap(Vec2(340.f, 100.f)); // only inside the flat one
    touches.tap(Vec2(300.f, 100.f)); // both: the later drawn wins
    EXPECT_EQ(taps[0], 1);
    // The turned item gets the first and the third tap, as it comes later in the menu's list.
    EXPECT_EQ(taps[1], 2);
}

TEST_F(RenderTest, MenusFollowPriorityAndSceneMembership)
{
    std::vector<std::string> log;
    auto makeMenu = [&](const char* name, int priority) {
        MenuItem* item = MenuItem::create();
        item->setCallback([&log, name](Ref*) { log.push_back(name); });
        // Centred on the origin, this size reaches 1000 each way, so both menus cover (10, 10) and
        // only priority decides between them.
        item->setContentSize(Size(2000.f, 2000.f));
        Menu* menu = Menu::create({item});
        menu->setHandlerPriority(priority);
        return menu;
    };
    Menu* screen = makeMenu("screen", Menu::kDefaultPriority);
    Menu* popup = makeMenu("popup", -301);
    scene_->addChild(screen);
    scene_->addChild(popup);
    TouchDispatcher::instance().tap(Vec2(10.f, 10.f));
    // Nothing calls removeHandler here: leaving the scene is enough to stop the popup from hearing
    // the second tap.
    popup->removeFromParent();
    TouchDispatcher::instance().tap(Vec2(10.f, 10.f));
    EXPECT_EQ(log, (std::vector<std::string>{"popup", "screen"}));
}

TEST_F(RenderTest, MenuSurvivesBeingRemovedByItsOwnCallback)
{
    MenuItem* item = MenuItem::create();
    item->setContentSize(Size(50.f, 50.f));
    Menu* menu = Menu::create({item});
    // The lambda holds a bare pointer, which is valid when it runs because the scene still owns
    // the menu then.
    item->setCallback([menu](Ref*) { menu->removeFromParent(); });
    scene_->addChild(menu);
    // Without the drain the pool would keep a reference, and the removal inside the callback would
    // not put the menu's lifetime to the test.
    AutoreleasePool::instance().drain(); // only the scene holds the menu now
    TouchDispatcher::instance().tap(Vec2(0.f, 0.f)); // the menu dies once the tap is over
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
    EXPECT_FALSE(TouchDispatcher::instance().hasHandler(menu)); // compares the address only
}

TEST_F(RenderTest, ToggleItemCyclesThroughItsStates)
{
    writeSolid("on.png", 30, 30, kGreen);
    writeSolid("off.png", 30, 30, kRed);
    // 99 is no index of a two-state item, so a callback that never ran could not pass for either
    // state.
    size_t seen = 99;
    MenuItemToggle* toggle = MenuItemToggle::create(
        {MenuItemSprite::createWithFiles("on.png"), MenuItemSprite::createWithFiles("off.png")});
    // The item has already moved on when the callback runs: the first tap reports 1, and the
    // second wraps round to 0.
    toggle->setCallback([&](Ref* sender) { seen = static_cast<MenuItemToggle*>(sender)->getSelectedIndex(); });
    toggle->setPosition(100.f, 100.f);
    scene_->addChild(Menu::create({toggle}));
    render();
    EXPECT_TRUE(near(at(100.f, 100.f), kGreen));
    TouchDispatcher::instance().tap(Vec2(100.f, 100.f));
    EXPECT_EQ(seen, 1u);
    render();
    EXPECT_TRUE(near(at(100.f, 100.f), kRed));
    TouchDispatcher::instance().tap(Vec2(100.f, 100.f));
    EXPECT_EQ(seen, 0u);
}

TEST_F(RenderTest, MenuItemSpriteShowsPressedAndDisabledPictures)
{
    writeSolid("n.png", 30, 30, kGreen);
    writeSolid("p.png", 30, 30, kRed);
    writeSolid("d.png", 30, 30, kBlue);
    MenuItemSprite* item = MenuItemSprite::createWithFiles("n.png", "p.png", "d.png");
    item->setPosition(100.f, 100.f);
    scene_->addChild(Menu::create({item}));
    // The touch is held down across the render, since a full tap would be over before the pressed
    // picture could be drawn.
    TouchDispatcher::instance().touchBegan(0, Vec2(100.f, 100.f));
    render();
    EXPECT_TRUE(near(at(100.f, 100.f), kRed));
    TouchDispatcher::instance().touchEnded(0, Vec2(100.f, 100.f));
    render();
    EXPECT_TRUE(near(at(100.f, 100.f), kGreen));
    item->setEnabled(false);
    render();
    EXPECT_TRUE(near(at(100.f, 100.f), kBlue));
    EXPECT_EQ(MenuItemSprite::createWithFiles("absent.png"), nullptr);
}

TEST(BackKeyTest, EveryHandlerHearsItAndMayLeaveDuringTheCall)
{
    struct Handler : BackKeyHandler {
        std::function<void()> action;
        int presses = 0;
        void onBackKey() override
        {
            ++presses;
            if (action) action();
        }
    } first, second, third;
    auto& keys = KeypadDispatcher::instance();
    keys.addHandler(&first);
    keys.addHandler(&second);
    first.action = [&] {
        // "second" is still waiting for its turn in this press, so its count stays at 0.
        keys.removeHandler(&second);
        keys.addHandler(&third);
    };
    keys.dispatchBackKey();
    EXPECT_EQ(first.presses, 1);
    EXPECT_EQ(second.presses, 0);
    EXPECT_EQ(third.presses, 0); // joins with the next press
    // Without this the second press would run the action again and add "third" once more.
    first.action = nullptr;
    keys.dispatchBackKey();
    EXPECT_EQ(third.presses, 1);
    // The handlers are locals, so those still listed must leave before the function ends; "second"
    // left during the first press.
    keys.removeHandler(&first);
    keys.removeHandler(&third);
    EXPECT_FALSE(keys.hasHandler(&first));
}
