// GameTopView: the top bar of the game screen. Shows the coin balance (rolling to each new
// balance on "coin_changed"), the experience bar with the player level, and the buttons of
// the coin store, the more-games panel, the pay table and the way back to the level map.
// Locked (all but more games) while a spin is under way.
#pragma once

#include "base/EventsManager.h"

#include "engine/scene/Layer.h"

class CommaAtlasNumber;
class ExpBar;
class ZKAtlasNumber;
class ZKSimpleButton;

class GameTopView : public eng::Layer, public IEventsHandler {
public:
    /// Seconds the coin label rolls to a new balance.
    static constexpr float kCoinRollSeconds = 0.5f;

    GameTopView();

    /// Hands the bar to the autorelease pool, lays it out and shows the profile's values.
    void createView();
    /// Coin label and level label (and the experience bar) set at once from the profile.
    void initByData();
    /// The coin label rolls to the balance.
    void refreshCoin();
    /// Experience bar and level label from the profile.
    void refreshExp();
    /// Locks (true) or unlocks the coin-store, pay-table and back-to-map buttons.
    void setNotDisturb(bool notDisturb);
    void onClick(eng::Ref* sender);
    /// Leaves the level for the level map.
    void backToMainMenu();
    /// "coin_changed" refreshes the coin label; everything else is ignored.
    void onEvent(const char* name, const SEventParameters* params) override;

    ZKSimpleButton* getBuyCoinsBtn() const { return buyCoinsBtn; }
    ZKSimpleButton* getPayTableBtn() const { return payTableBtn; }
    ZKSimpleButton* getMoreGamesBtn() const { return moreGamesBtn; }
    ZKSimpleButton* getBackToMapBtn() const { return backToMapBtn; }
    CommaAtlasNumber* getCoinLabel() const { return coinLabel; }
    ZKAtlasNumber* getLevelLabel() const { return levelLabel; }
    ExpBar* getExpBar() const { return expBar; }

protected:
    ~GameTopView() override = default;

private:
    void addButtons();
    void addCoinCounter();
    void addExpBar();

    ZKSimpleButton* buyCoinsBtn = nullptr;   // all four in the bar's menu
    ZKSimpleButton* payTableBtn = nullptr;
    ZKSimpleButton* moreGamesBtn = nullptr;
    ZKSimpleButton* backToMapBtn = nullptr;
    CommaAtlasNumber* coinLabel = nullptr;   // child
    ZKAtlasNumber* levelLabel = nullptr;     // child
    ExpBar* expBar = nullptr;                // child of the bar's frame picture
};
