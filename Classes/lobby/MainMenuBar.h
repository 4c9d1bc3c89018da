// MainMenuBar: the level map's top bar. The game's logo, the coin balance (rolling to each
// new balance), the gems and the player level, with a "+" for the coin store, a "+" for the
// gem store and the settings button; each opens its dialog on the current screen.
//
// Ownership: a child of the map; a registered event handler for as long as it lives.
#pragma once

#include "base/EventsManager.h"

#include "engine/scene/Layer.h"

class CommaAtlasNumber;
class ZKAtlasNumber;
class ZKSimpleButton;

class MainMenuBar : public eng::Layer, public IEventsHandler {
public:
    /// Seconds the coin label rolls to a new balance.
    static constexpr float kCoinRollSeconds = 1.8f;
    /// Where the map places the bar.
    static constexpr float kMapY = 552.f;

    MainMenuBar();

    /// Hands the bar to the autorelease pool, lays it out and shows the profile's values.
    void createView();
    /// Level and gems at once; the coin label rolls to the balance.
    void refreshView();
    /// Opens the coin store, the gem store or the settings.
    void onClick(eng::Ref* sender);
    /// "coin_changed" and "gems_changed" refresh the bar.
    void onEvent(const char* name, const SEventParameters* params) override;

    ZKSimpleButton* getAddCoinsButton() const { return addCoinsButton; }
    ZKSimpleButton* getAddGemsButton() const { return addGemsButton; }
    ZKSimpleButton* getSettingsButton() const { return settingsButton; }
    CommaAtlasNumber* getCoinsLabel() const { return coinsLabel; }
    ZKAtlasNumber* getGemsLabel() const { return gemsLabel; }
    ZKAtlasNumber* getLevelLabel() const { return levelLabel; }

protected:
    ~MainMenuBar() override = default;

private:
    ZKSimpleButton* addCoinsButton = nullptr; // the three in the bar's menu
    ZKSimpleButton* addGemsButton = nullptr;
    ZKSimpleButton* settingsButton = nullptr;
    CommaAtlasNumber* coinsLabel = nullptr;   // children
    ZKAtlasNumber* gemsLabel = nullptr;
    ZKAtlasNumber* levelLabel = nullptr;
};
