// The earned-coins alert: thanks the player for installing a promoted app and pays the
// promotion reward ("earn_coins", 300 unless the more-games panel raised it). Taking it
// keeps the time under the promoted app's own package id, so the panel leaves that app out
// for 7 days, and clears "extra_bonus", the host's note of which app was installed.
//
// Ownership: a child of the screen itself (not its pop layer); closes itself when taken.
#pragma once

#include "core/BasePopView.h"

class ZKSimpleButton;

class AlertEarnMoney : public BasePopView {
public:
    ~AlertEarnMoney() override;

    /// Background without close button, the three lines of text and the yes button.
    void setupRequestView() override;
    /// Yes: pays the reward, keeps the promotion's time, clears "extra_bonus", closes.
    void onClick(eng::Ref* sender) override;

    ZKSimpleButton* getYesButton() const { return yesButton; }

    /// True while an alert is built and not yet destroyed.
    static bool m_IsShowing;

protected:
    /// Its one way out: the back key takes the reward.
    ZKSimpleButton* backKeyButton() const override { return yesButton; }

private:
    ZKSimpleButton* yesButton = nullptr; // in popMenu
};
