// DigTreasureView: level 3's chest dig, a modal pop-up over the whole screen. Sixteen chests
// pop in one after another; the player opens ten; the bet factor, the points found and the
// prize show along the bottom. After the tenth the prize pop-up shows, three seconds later
// the dig slides away and the flow goes on, and a second after that the "You win" banner
// flies the prize's coins to the counter.
//
// What the chests hide and which are open is TreasureGame's dig (TreasureDig); this view
// only shows it and passes the player's taps on. Built once per game screen on its pop
// layer (tag kTag) and reused for later digs.
#pragma once

#include "core/BasePopView.h"

#include <array>

class GameScreenServices;
class TreasureChest;
class ZKLabelNumber;
class MoneyLabel;

/// The prize pop-up over the finished dig.
class TreasureResult : public BasePopView {
public:
    void setupRequestView() override;
    /// Shows `prize` (once built).
    void setValue(float prize);
    MoneyLabel* getPrizeLabel() const { return prizeLabel; }

private:
    MoneyLabel* prizeLabel = nullptr; // child
};

class DigTreasureView : public BasePopView {
public:
    /// A dig for the pop layer of `screen`, whose banner shows its prize.
    explicit DigTreasureView(GameScreenServices& screen) : screen(screen) {}

    /// Tag of the dig on the pop layer, and of the result on the dig.
    static constexpr int kTag = 266;
    static constexpr int kResultTag = 101;
    static constexpr int kChestCount = 16;
    /// Seconds from the tenth chest to the slide-out, and to the banner.
    static constexpr float kResultSeconds = 3.f;
    static constexpr float kBannerSeconds = 4.f;
    static constexpr float kSlideSeconds = 0.5f;

    void setupRequestView() override;
    /// Adds chest `index` (tagged `index`) to the menu at `position`.
    void addChest(int index, const eng::Vec2& position);
    /// Slides in from below and shows the dig under way: the closed chests pop in, the open
    /// ones show their points. A dig already over shows its result at once.
    void displayShow();
    /// Every chest as the dig has it: open ones showing their points, the others popping in.
    void treasureAllShow();
    /// A chest was tapped: it opens when the dig lets it (else nothing happens).
    void onClick(eng::Ref* sender) override;
    /// The factor, points and prize labels from the dig.
    void refreshInfo();
    /// Every chest invisible.
    void hideTreasure();
    /// The flow goes on; the dig slides down and hides.
    void exitGame();
    /// The banner shows the prize, the result goes, the chests hide.
    void resetGame(float interval);

    TreasureChest* getChest(int index) const;
    ZKLabelNumber* getFactorLabel() const { return factorLabel; }
    ZKLabelNumber* getPointsLabel() const { return pointsLabel; }
    ZKLabelNumber* getPrizeLabel() const { return prizeLabel; }

private:
    /// The ten chests are open: the result, the slide-out and the banner follow.
    void finishGame();

    GameScreenServices& screen;                       // the screen holding the dig
    std::array<TreasureChest*, kChestCount> chests{}; // in the pop-up's menu
    ZKLabelNumber* factorLabel = nullptr;             // child
    ZKLabelNumber* pointsLabel = nullptr;             // child
    ZKLabelNumber* prizeLabel = nullptr;              // child
    // The prize of the dig that finished, for the banner a second after the slide-out.
    float finishedPrize = 0.f;
};
