// The sword outline: its layout and a piece's flight into its slot.
#include "bonus/SwordGameView.h"

#include "bonus/SwordGame.h"
#include "bonus/WheelGame.h"
#include "core/FlowTriggers.h"
#include "core/GameScreenServices.h"
#include "widgets/UIFactory.h"
#include "widgets/ZKImage.h"
#include "widgets/ZKLabelNumber.h"

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"

#include <cstdio>

namespace {

constexpr eng::Vec2 kStart{-420.f, 200.f};
constexpr eng::Vec2 kCounterPos{73.f, 45.f};
constexpr float kShadowScale = 0.3f;
constexpr float kArrivalScale = 2.f;
constexpr float kBeforeFlight = 2.f;
constexpr float kFlight = 0.5f;
constexpr float kFlightEase = 0.2f;
constexpr float kSettle = 1.f;
// Together with the 20 seconds below this makes 360 per second. The turn far outlasts the flight,
// so onArrivePos has to cut it short.
constexpr float kShadowTurn = 7200.f;
constexpr float kShadowTurnSeconds = 20.f;
constexpr int kCounterFontSize = 42;

constexpr std::array<eng::Vec2, SwordGameView::kPieceCount> kSlots = {{
    {74.f, 291.f}, {74.f, 264.f}, {74.f, 232.f}, {46.f, 233.f}, {104.f, 233.f},
    {74.f, 210.f}, {74.f, 198.f}, {74.f, 169.f}, {74.f, 131.f}, {74.f, 85.f},
}};

} // namespace

eng::Vec2 SwordGameView::slotOf(int index)
{
    // An index outside 0 to 9 gives a default Vec2 instead of reading past the table.
    return index >= 0 && index < kPieceCount ? kSlots[static_cast<size_t>(index)] : eng::Vec2();
}

void SwordGameView::initView(GameScreenServices& holder)
{
    autorelease();
    screen = &holder;
    UIFactory* factory = UIFactory::getInst();
    factory->createImage("sword/sword_bg.png", this, eng::Vec2(0.f, 0.f))->setAnchorPoint(eng::Vec2(0.f, 0.f));
    for (int k = 0; k < kPieceCount; ++k) {
        char path[32];
        // Picture files are numbered from 1 while slots and pieces count from 0, so slot 0 shows
        // sword/1.png.
        std::snprintf(path, sizeof path, "sword/%d.png", k + 1);
        ZKImage* piece = factory->createImage(path, this, slotOf(k));
        piece->setVisible(false);
        pieces[static_cast<size_t>(k)] = piece;
    }
    shadow = factory->createImage("effect/img_shadow.png", this, kStart);
    shadow->setScale(kShadowScale);
    shadow->setVisible(false);
    counter = new ZKLabelNumber();
    counter->createView(static_cast<float>(kPieceCount), "main/hot_font.fnt", kCounterFontSize);
    addChild(counter);
    counter->setPosition(kCounterPos);
}

void SwordGameView::showCollected(int count)
{
    // Sets both the shown and the hidden pieces, so it can follow any earlier state: a count of 3
    // shows indices 0 to 2 and the counter reads 7.
    for (int k = 0; k < kPieceCount; ++k) pieces[static_cast<size_t>(k)]->setVisible(k < count);
    counter->setValue(static_cast<float>(kPieceCount - count));
}

void SwordGameView::gainSwordPiece(int index)
{
    if (index < 0 || index >= kPieceCount) return;
    eng::AudioEngine::instance().playEffect("audio/sword_out.mp3");
    ZKImage* piece = pieces[static_cast<size_t>(index)];
    // The piece was built in its slot and the shadow stays where its last flight ended, so both go
    // back to the start. Actions still running are stopped so they can't pull against the new
    // ones.
    for (ZKImage* flier : {piece, shadow}) {
        flier->setVisible(true);
        flier->setPosition(kStart);
        flier->stopAllActions();
    }
    piece->setScale(kArrivalScale);
    const eng::Vec2 slot = slotOf(index);
    // The turn and the flight run side by side. The delay, flight time and easing match those of
    // the piece below; change one set alone and the shadow drifts away from its piece.
    shadow->runAction(eng::Spawn::create({
        eng::RotateBy::create(kShadowTurnSeconds, kShadowTurn),
        eng::Sequence::create({
            eng::DelayTime::create(kBeforeFlight),
            eng::EaseIn::create(eng::MoveTo::create(kFlight, slot), kFlightEase),
        }),
    }));
    // The steps add up to 3.5 s: the fly sound at 2 s, arrival at 2.5 s, and the end at 3.5 s
    // after shrinking from double size. The last callback is what lets the game go on, so stopping
    // this sequence early would leave the flow waiting.
    piece->runAction(eng::Sequence::create({
        eng::DelayTime::create(kBeforeFlight),
        eng::CallFunc::create([this] { playMoveSound(); }),
        eng::EaseIn::create(eng::MoveTo::create(kFlight, slot), kFlightEase),
        eng::CallFunc::create([this] { onArrivePos(); }),
        eng::ScaleTo::create(kSettle, 1.f),
        eng::CallFunc::create([this] { swordPieceAllActionOver(); }),
    }));
}

void SwordGameView::playMoveSound()
{
    eng::AudioEngine::instance().playEffect("audio/sword_fly.mp3");
}

void SwordGameView::onArrivePos()
{
    // About 17.5 s of the turn are still to run at this point; hiding the shadow alone would leave
    // it turning unseen.
    shadow->stopAllActions();
    shadow->setVisible(false);
    // The count was raised before the flight began, so it already includes this piece: after the
    // third landing the counter goes from 8 to 7.
    counter->setValue(static_cast<float>(kPieceCount - SwordGame::getInst()->getPieceNum()));
}

void SwordGameView::clearSword()
{
    for (ZKImage* piece : pieces) piece->setVisible(false);
}

void SwordGameView::swordPieceAllActionOver()
{
    SwordGame* sword = SwordGame::getInst();
    // Exactly one way on is taken: the tenth piece starts the wheel and sends no trigger from
    // here, while any earlier piece releases the wait itself.
    if (sword->isCollectAll()) {
        // The pieces leave the outline; the profile keeps the complete sword until the wheel
        // has decided its prize, so a kill before that opens the wheel again.
        clearSword();
        WheelGame::getInst()->startGame(*screen, false);
        return;
    }
    screen->sendTrigger(FlowTrigger::kReleaseWait);
}
