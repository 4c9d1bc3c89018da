// The treasure map: its layout, its slides and a fragment's flight into its slot.
#include "bonus/TreasureMapView.h"

#include "bonus/TreasureGame.h"
#include "core/FlowTriggers.h"
#include "core/GameScreenServices.h"
#include "widgets/UIFactory.h"
#include "widgets/ZKImage.h"

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"

#include <cstdio>

namespace {

// A won fragment appears near the screen's middle, (565, 320), as seen from the tucked map.
constexpr eng::Vec2 kStart{565.f - TreasureMapView::kTuckedX, 200.f};
constexpr eng::Vec2 kCounterPos{TreasureMapLayout::kCounterX, TreasureMapLayout::kCounterY};
constexpr eng::Vec2 kTabPos{TreasureMapLayout::kTabWidth / 2.f, TreasureMapLayout::kTabCentreY};
constexpr eng::Size kTabSize{TreasureMapLayout::kTabWidth, TreasureMapLayout::kTabHeight};
constexpr const char* kCounterFont = "Aria";
constexpr int kCounterFontSize = 27;
constexpr float kShadowScale = 0.5f;
// A won fragment flies at twice its size; the settle step in gainSwordPiece scales it back to 1
// once it is in its slot.
constexpr float kArrivalScale = 2.f;
constexpr float kBeforeFlight = 1.7f;
constexpr float kFlight = 0.5f;
constexpr float kFlightEase = 0.2f;
constexpr float kSettle = 1.f;
constexpr float kBeforeGoingIn = 1.f;
// 7200 degrees over 20 s is one full turn a second. The shadow is needed for about 2.5 s, so the
// turn never runs out in flight; onArrivePos cuts it short.
constexpr float kShadowTurn = 7200.f;
constexpr float kShadowTurnSeconds = 20.f;

} // namespace

// The value is cut to a whole number, so 3.0 gives "3/10". The "/10" is written out here and must
// change together with kFragmentCount.
void TreasureNumber::formatValue(char* buffer, double value)
{
    std::snprintf(buffer, kNumberTextSize, "%d/10", static_cast<int>(value));
}

eng::Vec2 TreasureMapView::slotOf(int index)
{
    // The range test comes before the cast to size_t, which would turn a negative index into a
    // huge one. An index outside 0 to 9 gets the default point.
    if (index < 0 || index >= kFragmentCount) return eng::Vec2();
    const TreasureMapLayout::SSlot& slot = TreasureMapLayout::kSlots[static_cast<size_t>(index)];
    return eng::Vec2(slot.x, slot.y);
}

// This stands in for BasePopView::createView, which is not called, so the base's popMenu, shield
// and close button stay null. The base's setTouchLevel and onBackKey test for that.
void TreasureMapView::initView(GameScreenServices& holder)
{
    autorelease();
    screen = &holder;
    effect = EPopEffect::None;
    // No shield: it blocks nothing, and the back key does not take it for a dialog.
    modal = false;
    UIFactory* factory = UIFactory::getInst();
    ZKImage* board = factory->createImage("treasure/tresure_map_bg.png", this, eng::Vec2(0.f, 0.f));
    // With the board's corner on the view's origin, the points of TreasureMapLayout can be used as
    // child positions unchanged.
    board->setAnchorPoint(eng::Vec2(0.f, 0.f));
    setContentSize(board->getContentSize());
    for (int k = 0; k < kFragmentCount; ++k) {
        char path[32];
        // The picture files count from 1 and the slots from 0: slot 0 loads treasure/1.png, slot 9
        // treasure/10.png.
        std::snprintf(path, sizeof path, "treasure/%d.png", k + 1);
        ZKImage* fragment = factory->createImage(path, this, slotOf(k));
        fragment->setVisible(false);
        fragments[static_cast<size_t>(k)] = fragment;
    }
    shadow = factory->createImage("effect/img_shadow.png", this, kStart);
    shadow->setScale(kShadowScale);
    shadow->setVisible(false);
    counter = new TreasureNumber();
    counter->createView(0.f, kCounterFont, kCounterFontSize);
    addChild(counter);
    counter->setPosition(kCounterPos);

    // The tab is the strip of the map that shows while it is tucked; it has no picture of
    // its own.
    tab = eng::MenuItem::create(this, ENG_MENU_HANDLER(TreasureMapView::onClick));
    tab->setContentSize(kTabSize);
    tab->setPosition(kTabPos);
    eng::Menu* menu = eng::Menu::create({tab});
    menu->setPosition(0.f, 0.f);
    addChild(menu);
}

void TreasureMapView::showCollected(int count)
{
    // A count of 3 shows fragments 0, 1 and 2 and hides the rest; 0 hides all ten.
    for (int k = 0; k < kFragmentCount; ++k) fragments[static_cast<size_t>(k)]->setVisible(k < count);
    counter->setValue(static_cast<float>(count));
}

void TreasureMapView::onStartSpin()
{
    tab->setEnabled(false);
    // mapGoIn also calls releaseFlow, so a spin that starts with the map out lets the flow go on
    // or opens the dig. A map still moving is left to finish.
    if (slide == EMapSlide::PulledOut) mapGoIn();
}

void TreasureMapView::onOverSpin()
{
    tab->setEnabled(true);
}

// The fragment and the shadow run parallel sequences with the same first steps, which keeps them
// together. From the call, the flight starts at 2.0 s, the slot is reached at 2.5 s, the counter
// changes at 3.5 s and the map is sent back at 4.5 s.
void TreasureMapView::gainSwordPiece(int index)
{
    if (index < 0 || index >= kFragmentCount) return;
    // Tucked, the map is about to slide out by this much: the fliers ride along with it
    // for the slide so they stay still on screen.
    const float dx = slide == EMapSlide::Tucked ? kTuckedX - kPulledOutX : 0.f;
    eng::AudioEngine::instance().playEffect("audio/map_out.mp3");
    ZKImage* fragment = fragments[static_cast<size_t>(index)];
    for (ZKImage* flier : {fragment, shadow}) {
        flier->setVisible(true);
        flier->setPosition(kStart);
        // Actions left from an earlier flight would pull against the new ones, so they are dropped
        // first.
        flier->stopAllActions();
    }
    fragment->setScale(kArrivalScale);
    const eng::Vec2 slot = slotOf(index);
    // The turn runs beside the move. From a tucked map dx is 1102 - 978 = 124: the map goes 124
    // points left while the shadow goes 124 right inside it, so it stays at 565 on screen.
    shadow->runAction(eng::Spawn::create({
        eng::RotateBy::create(kShadowTurnSeconds, kShadowTurn),
        eng::Sequence::create({
            eng::MoveBy::create(kSlideSeconds, eng::Vec2(dx, 0.f)),
            eng::DelayTime::create(kBeforeFlight),
            eng::EaseIn::create(eng::MoveTo::create(kFlight, slot), kFlightEase),
        }),
    }));
    fragment->runAction(eng::Sequence::create({
        eng::MoveBy::create(kSlideSeconds, eng::Vec2(dx, 0.f)),
        eng::DelayTime::create(kBeforeFlight),
        eng::CallFunc::create([this] { playMoveSound(); }),
        eng::EaseIn::create(eng::MoveTo::create(kFlight, slot), kFlightEase),
        eng::CallFunc::create([this] { onArrivePos(); }),
        eng::ScaleTo::create(kSettle, 1.f),
        eng::CallFunc::create([this] { refreshMapNum(); }),
        eng::DelayTime::create(kBeforeGoingIn),
        eng::CallFunc::create([this] { onFragmentSettled(); }),
    }));
    // This comes last because it sets the state to Moving, and dx above depends on the state
    // before the slide. A map that is already out stays where it is.
    mapGoOut();
}

void TreasureMapView::slideTo(float x, EMapSlide atEnd)
{
    // While the state is Moving, mapGoOut, mapGoIn and the tab do nothing, so two slides cannot
    // overlap. Only the callback at the end of the move sets a resting state again.
    slide = EMapSlide::Moving;
    runAction(eng::Sequence::create({
        eng::MoveTo::create(kSlideSeconds, eng::Vec2(x, kMapY)),
        eng::CallFunc::create([this, atEnd] {
            if (atEnd == EMapSlide::PulledOut) {
                onMapGoOutOver();
            } else {
                onMapGoInOver();
            }
        }),
    }));
}

void TreasureMapView::mapGoOut()
{
    if (slide != EMapSlide::Tucked) return;
    slideTo(kPulledOutX, EMapSlide::PulledOut);
}

void TreasureMapView::mapGoIn()
{
    if (slide != EMapSlide::PulledOut) return;
    slideTo(kTuckedX, EMapSlide::Tucked);
    // The flow is released as the slide starts, not 0.3 s later when the map is tucked.
    releaseFlow();
}

void TreasureMapView::onMapGoOutOver()
{
    slide = EMapSlide::PulledOut;
}

void TreasureMapView::onMapGoInOver()
{
    slide = EMapSlide::Tucked;
}

void TreasureMapView::onFragmentSettled()
{
    // mapGoIn releases the flow itself, so it is not released here as well. Tucked and Moving take
    // the other branch, because mapGoIn would return early for them and nothing would be released.
    if (slide == EMapSlide::PulledOut) {
        mapGoIn();
    } else {
        releaseFlow();
    }
}

void TreasureMapView::releaseFlow()
{
    TreasureGame* treasure = TreasureGame::getInst();
    // Whether the map is complete is asked of TreasureGame, not read from the visible fragments.
    // When it is, the dig opens and no trigger is sent from here.
    if (treasure->isCollectAllMap()) {
        treasure->showDig(screen);
        return;
    }
    screen->sendTrigger(FlowTrigger::kReleaseWait);
}

void TreasureMapView::onArrivePos()
{
    // The shadow's 20 s turn would otherwise go on after it is hidden.
    shadow->stopAllActions();
    shadow->setVisible(false);
}

void TreasureMapView::playMoveSound()
{
    eng::AudioEngine::instance().playEffect("audio/map_fly.mp3");
}

void TreasureMapView::refreshMapNum()
{
    counter->setValue(static_cast<float>(TreasureGame::getInst()->getCurMapIndex()));
}

void TreasureMapView::clearPiece()
{
    for (ZKImage* fragment : fragments) fragment->setVisible(false);
    counter->setValue(0.f);
}

void TreasureMapView::onClick(eng::Ref* sender)
{
    // This replaces the base handler without calling it, and the tab is the only sender it
    // accepts.
    if (sender != tab) return;
    if (slide == EMapSlide::Tucked) {
        mapGoOut();
    } else if (slide == EMapSlide::PulledOut) {
        mapGoIn();
    }
}
