// The more-games panel: a row for each of the publisher's sibling apps that this phone does
// not have ("has_installed" asked of the host) and that was not promoted in the last 7 days.
// A row's title opens that app's store page through the host; any tap then closes the panel.
// Showing a row sets the promotion reward ("earn_coins") to 50000, which the earned-coins
// alert pays once the host reports the app installed.
//
// Ownership: a child of the screen's pop layer; closes itself.
#pragma once

#include "core/BasePopView.h"

#include <vector>

struct SSiblingApp;

namespace eng {
class MenuItem;
} // namespace eng

class MoreGamesPopView : public BasePopView {
public:
    /// Seconds after a promotion before the app is promoted again.
    static constexpr int kPromoteAgainSeconds = 604800;
    /// The reward the alert pays once a promoted app is installed.
    static constexpr int kPromotionReward = 50000;

    /// Background with close button and the rows to promote.
    void setupRequestView() override;
    /// A row posts "open_in_appstore" with its key; every tap closes the panel.
    void onClick(eng::Ref* sender) override;

    static bool isVpInstalled();
    static bool isCasinoInstalled();
    static bool isSlotsInstalled();
    /// True when the time kept under `package` (default -1) lies more than 7 days back.
    static bool isNeedCheck(const char* package);

    /// The title items of the rows shown, top to bottom.
    const std::vector<eng::MenuItem*>& getRows() const { return rows; }

private:
    void addRow(const SSiblingApp& app, float y);

    std::vector<eng::MenuItem*> rows; // in popMenu
};
