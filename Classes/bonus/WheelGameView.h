// WheelGameView: the prize wheel on the game screen: frame, gem ring, number disc, the spin
// button in the centre and the prize banner. It drops in part by part, turns when the
// button is pressed, and slides away when the banner is over.
//
// Ownership: a child of the game screen (tag WheelGame::kTag); removes itself once gone.
#pragma once

#include "bonus/CoinFlyLabel.h"
#include "core/BasePopView.h"

class ZKImage;

/// The wheel's prize banner: the coins fly to the coin counter from the wheel's place, and
/// the end of the banner ends the wheel's game.
class WheelGameLabel : public CoinFlyLabel {
public:
    void onCoinFlyOver() override;

protected:
    eng::Vec2 coinTarget() const override { return eng::Vec2(-84.f, 420.f); }
};

class WheelGameView : public BasePopView {
public:
    /// Hands the view to the autorelease pool and builds its parts for a place on `screen`
    /// (not a pop-up set-up: no shield, no pop-in; the wheel's own entrance is showEffect()).
    void initView(GameScreenServices& screen);
    /// The entrance, 1.2 s: frame, ring, disc and button arrive one after the other.
    void showEffect();
    /// The spin button: one spin per game.
    void onClick(eng::Ref* sender) override;
    /// Turns the disc to rest on segment `index` (72 degrees a segment, clockwise).
    void wheel(int index);
    /// The disc rests: the ring stops sparkling.
    void onWheelStop();
    /// A second later: the prize is paid and the banner shows it.
    void onWheelOver();
    /// Slides down out of the screen, then goes.
    void disappearEffect();
    void disappear();

    ZKSimpleButton* getSpinButton() const { return spinButton; }
    ZKImage* getDisc() const { return disc; }
    WheelGameLabel* getBanner() const { return banner; }

private:
    ZKImage* frame = nullptr;             // child
    ZKImage* ring = nullptr;              // child
    ZKImage* disc = nullptr;              // child
    ZKSimpleButton* spinButton = nullptr; // in the view's menu
    WheelGameLabel* banner = nullptr;     // child
};
