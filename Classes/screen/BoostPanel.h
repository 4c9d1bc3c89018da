// BoostPanel: the bottom bar's choice of a win multiplier. Four radio buttons stand for the
// boosts 2 to 5, each disabled while the gems cannot pay it (a chosen boost the gems no
// longer pay shows selected in red); a tap chooses that boost, or clears it back to 1 when
// it was the one chosen, and closes the panel. The buy button, which shows the gems, opens
// the gem store instead. The flow charges and checks the gems per spin (SpinBoost), not the
// panel.
//
// One at a time: the panel stands on the game screen's pop layer under kTag, at (41, 64),
// without a veil, and closes when a spin locks the bars.
//
// Ownership: a child of the pop layer; closing removes it and frees it at the end of the
// frame, so the tapped button's group (a member) outlives the tap.
#pragma once

#include "core/BasePopView.h"
#include "screen/SpinBoost.h"
#include "widgets/ZKRadioBtn.h"

#include <array>

class CommaAtlasNumber;
class ZKSimpleButton;

class BoostPanel : public BasePopView {
public:
    /// Tag of the open panel on the pop layer.
    static constexpr int kTag = 1000;
    static constexpr float kX = 41.f;
    static constexpr float kY = 64.f;
    static constexpr int kButtonCount = SpinBoost::kHighest - SpinBoost::kLowest + 1;

    /// Opens a panel on `popLayer` unless one is open there already; the new panel, or null.
    static BoostPanel* openOn(eng::Node* popLayer);
    /// Closes the panel open on `popLayer`, if any.
    static void closeOn(eng::Node* popLayer);

    /// Background with close button, the buy button with the gems, the four boosts.
    void setupRequestView() override;
    /// The gem rule on the four buttons and the current boost selected.
    void refreshView();
    /// Buy opens the gem store, a boost is chosen or cleared; every tap closes the panel.
    void onClick(eng::Ref* sender) override;

    ZKSimpleButton* getBuyButton() const { return buyButton; }
    /// The button of boost `boost` (2 to 5), or null.
    ZKRadioBtn* getBoostButton(int boost) const;
    const ZKRadioBtnGroup& getBoostGroup() const { return boostGroup; }
    CommaAtlasNumber* getGemLabel() const { return gemLabel; }

private:
    /// Off the pop layer, freed at the end of the frame.
    void close();

    ZKSimpleButton* buyButton = nullptr;             // in popMenu
    std::array<ZKRadioBtn*, kButtonCount> boostButtons{}; // in popMenu; index = boost - 2
    ZKRadioBtnGroup boostGroup;
    CommaAtlasNumber* gemLabel = nullptr;            // child of the buy button
};
