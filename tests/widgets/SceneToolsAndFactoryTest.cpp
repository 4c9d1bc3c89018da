// The node utilities (centring, hide / show / destroy also as call-back actions, subtree
// enumeration) and the factory's build-attach-place calls.
#include "WidgetFixture.h"

#include "base/ZKSceneTools.h"
#include "widgets/UIFactory.h"
#include "widgets/ZKAtlasNumber.h"
#include "widgets/ZKImage.h"
#include "widgets/ZKSimpleButton.h"

#include "engine/actions/Actions.h"
#include "engine/input/Menu.h"

using namespace widgettest;

TEST_F(WidgetTest, MidPosCentresABottomLeftAnchoredNodeInTheWindow)
{
    eng::Node* popup = eng::Node::create();
    popup->setContentSize(eng::Size(600.f, 400.f));
    // The result is the bottom left corner: (1136 - 600) / 2 = 268 and (640 - 400) / 2 = 120. A
    // node without a size gets the window's centre itself.
    EXPECT_EQ(ZKSceneTools::getMidPos(popup), eng::Vec2(268.f, 120.f));
    EXPECT_EQ(ZKSceneTools::getMidPos(eng::Node::create()), eng::Vec2(568.f, 320.f));
}

TEST_F(WidgetTest, ShowRestoresASpriteFullyAndOnlyTheVisibilityOfOtherNodes)
{
    eng::Sprite* faded = eng::Sprite::create();
    eng::Node* plain = eng::Node::create();
    // The cast gives both entries the type eng::Node*; with two different pointer types the braced
    // list would not compile.
    for (eng::Node* node : {static_cast<eng::Node*>(faded), plain}) {
        // Starting from opacity 0 makes the difference visible: show lifts the sprite to 255 but
        // leaves the plain node at 0.
        node->setOpacity(0);
        ZKSceneTools::hide(node);
        EXPECT_FALSE(node->isVisible());
        ZKSceneTools::show(node);
        EXPECT_TRUE(node->isVisible());
    }
    EXPECT_EQ(faded->getOpacity(), 255);
    EXPECT_EQ(plain->getOpacity(), 0);
}

TEST_F(WidgetTest, HideShowAndDestroyServeAsCallBackActions)
{
    bool stillRolling = false;
    eng::Sprite* banner = eng::Sprite::create();
    scene_->addChild(banner);
    // The fade takes about 6 frames and the three calls follow it at once, so 10 frames are
    // enough. Destroy has to come last because it takes the node out of the scene and ends its
    // actions.
    banner->runAction(eng::Sequence::create({eng::FadeOut::create(0.1f), eng::CallFuncN::create(&ZKSceneTools::hide),
                                             eng::CallFuncN::create(&ZKSceneTools::show),
                                             eng::CallFuncN::create(&ZKSceneTools::destroy)}));
    // The 5 s delay equals 300 frames and 310 are run in all, so the flag would be set if this
    // action outlived the node.
    banner->runAction(eng::Sequence::create({eng::DelayTime::create(5.f),
                                             eng::CallFunc::create([&stillRolling] { stillRolling = true; })}));
    frames(10);
    EXPECT_EQ(scene_->getChildrenCount(), 0u) << "destroyed at the end of its sequence";
    frames(300);
    EXPECT_FALSE(stillRolling) << "destroy cleans up the node's other actions";

    eng::Node* other = eng::Node::create();
    scene_->addChild(other);
    // CallFuncO passes on the object given here, not the node running the action: the scene runs
    // it, but other is destroyed.
    eng::CallFuncO* byObject = eng::CallFuncO::create(&ZKSceneTools::destroy, other);
    scene_->runAction(byObject);
    frames(1);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(WidgetTest, AllChildrenAreListedDepthFirstEachBeforeItsOwn)
{
    eng::Node* root = eng::Node::create();
    eng::Node* a = eng::Node::create();
    eng::Node* a1 = eng::Node::create();
    eng::Node* a2 = eng::Node::create();
    eng::Node* a1x = eng::Node::create();
    eng::Node* b = eng::Node::create();
    root->addChild(a);
    root->addChild(b);
    a->addChild(a1);
    a->addChild(a2, -1); // draw order decides: a2 comes before a1
    a1->addChild(a1x);

    // The list starts with root to show that earlier entries are kept; the call itself adds only
    // descendants, never the node it is given.
    std::vector<eng::Node*> out{root};
    ZKSceneTools::getAllChildren(root, out);
    // The whole subtree of a is listed before its sibling b, and a1x directly follows its parent
    // a1.
    EXPECT_EQ(out, (std::vector<eng::Node*>{root, a, a2, a1, a1x, b})) << "appends after what was there";

    std::vector<eng::Node*> none;
    // A node without children adds nothing, not even itself.
    ZKSceneTools::getAllChildren(a1x, none);
    EXPECT_TRUE(none.empty());
}

TEST_F(WidgetTest, FactoryBuildsAttachesAndPlaces)
{
    // Both ways of access must lead to the same object.
    UIFactory* factory = SingletonTemplate<UIFactory>::getInst();
    EXPECT_EQ(factory, UIFactory::getInst());

    ZKImage* coin = factory->createImage("common/coin.png", scene_, {10.f, 20.f});
    EXPECT_EQ(coin->getParent(), scene_);
    EXPECT_EQ(coin->getPosition(), eng::Vec2(10.f, 20.f));
    // A null parent is allowed and leaves the widget unattached, for the caller to place in the
    // tree.
    ZKImage* loose = factory->createImage("common/coin.png", nullptr, {1.f, 2.f});
    EXPECT_EQ(loose->getParent(), nullptr);

    eng::Menu* menu = eng::Menu::create();
    scene_->addChild(menu);
    // The last argument is the anchor, here the top left corner, and the position is kept exactly
    // as given.
    ZKSimpleButton* spin = factory->createSimpleButton("common/spin.png", menu, {340.f, 230.f}, {0.f, 1.f});
    EXPECT_EQ(spin->getParent(), menu);
    EXPECT_EQ(spin->getPosition(), eng::Vec2(340.f, 230.f));
    EXPECT_EQ(spin->getAnchorPoint(), eng::Vec2(0.f, 1.f));

    ZKAtlasNumber* comma = factory->createAtlasNumber("main/number.png", 20.f, 25.f, scene_, EAtlasComma,
                                                      {100.f, 50.f}, {0.f, 0.5f});
    // Type 7 does not select the comma class: the label made for it shows 1234 without grouping.
    ZKAtlasNumber* plain = factory->createAtlasNumber("main/number.png", 20.f, 25.f, scene_, EAtlasType(7),
                                                      {100.f, 90.f}, {1.f, 0.5f});
    ASSERT_NE(dynamic_cast<CommaAtlasNumber*>(comma), nullptr);
    EXPECT_EQ(dynamic_cast<CommaAtlasNumber*>(plain), nullptr);
    // The factory takes no start value, so a new number shows 0 until setValue is called.
    EXPECT_EQ(comma->getString(), "0");
    EXPECT_EQ(comma->getParent(), scene_);
    EXPECT_EQ(comma->getAnchorPoint(), eng::Vec2(0.f, 0.5f));
    // Four digits are the fewest that get a separator, so the same 1234 tells the two classes
    // apart.
    comma->setValue(1234);
    plain->setValue(1234);
    EXPECT_EQ(comma->getString(), "1:234");
    EXPECT_EQ(plain->getString(), "1234");
    // No missing-picture message may have come up for the pictures used above.
    EXPECT_TRUE(shown_.empty());
}
