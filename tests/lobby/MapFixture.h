// What the level-map tests share: the game booted on its first screen, the player level
// set, the map reached through the game screen's back-to-map arrow, and pages turned with
// the map's own arrows.
#pragma once

#include "LobbyFixture.h"

#include "data/SettingsKeys.h"
#include "lobby/MainMenuView.h"
#include "screen/GameTopView.h"

#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <string>
#include <vector>

namespace lobbytest {

class MapTest : public LobbyTest {
protected:
    /// Boots the game and gives the player `playerLevel` before the map is built.
    void bootAt(int playerLevel)
    {
        boot();
        profile().setInt(SettingsKeys::kLevel, playerLevel);
        user()->initData();
    }

    /// Taps the game screen's arrow and waits for the map's fade to end.
    MainMenuView& goToMap()
    {
        EXPECT_NE(game->gameScreen(), nullptr) << "the arrow is on the game screen";
        if (GameMainView* screen = game->gameScreen()) game->tap(*screen->getTopView()->getBackToMapBtn());
        EXPECT_TRUE(game->waitForLevelMap());
        return map();
    }

    /// The map on show (a test failure, and a crash, without one).
    MainMenuView& map() const
    {
        MainMenuView* shown = game->levelMap();
        EXPECT_NE(shown, nullptr);
        return *shown;
    }

    /// Turns the map's pages with its arrows until `page` shows.
    void turnTo(int page)
    {
        while (map().getPage() != page) {
            const int before = map().getPage();
            game->tap(page > before ? *map().getNextPageButton() : *map().getPrevPageButton());
            ASSERT_TRUE(game->runUntil([&] { return game->levelMap() && game->levelMap()->getPage() != before; }, 3.0))
                << "the arrow did not turn page " << before;
        }
    }

    /// The pictures shown directly on the map, by asset name.
    static std::vector<std::string> picturesOn(const eng::Node& node)
    {
        std::vector<std::string> names;
        for (eng::Node* child : node.getChildren()) {
            auto* sprite = dynamic_cast<eng::Sprite*>(child);
            if (sprite && sprite->getTexture()) names.push_back(sprite->getTexture()->name());
        }
        return names;
    }

    static bool shows(const eng::Node& node, const std::string& picture)
    {
        const std::vector<std::string> names = picturesOn(node);
        return std::find(names.begin(), names.end(), picture) != names.end();
    }
};

} // namespace lobbytest
