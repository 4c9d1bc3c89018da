// The level map's rules as a player meets them: which card opens which level, the player
// level each card waits for, how far the path is lit, and the page a stored page shows.
// The expected values are the map's design as written down for it, worked by hand.
#include "lobby/LevelMapTable.h"

#include <gtest/gtest.h>

namespace {

using namespace LevelMapTable;

TEST(LevelMapTable, EachCardOpensItsLevelAndTheCardsBeyondTheTableOpenNothing)
{
    // Card index → level: 1, 2, 5, 3, 4, then nothing.
    const int expected[kCards] = {1, 2, 5, 3, 4, 0, 0, 0};
    for (int index = 0; index < kCards; ++index) EXPECT_EQ(cardLevel(index), expected[index]) << "card " << index;
    EXPECT_EQ(cardLevel(-1), 0);
    EXPECT_EQ(cardLevel(kCards), 0);
    // Page p shows cards 2p (left) and 2p + 1 (right): page 2's right-hand card opens nothing.
    EXPECT_EQ(cardLevel(cardIndex(1, 0)), 5);
    EXPECT_EQ(cardLevel(cardIndex(1, 1)), 3);
    EXPECT_EQ(cardLevel(cardIndex(2, 0)), 4);
    EXPECT_EQ(cardLevel(cardIndex(2, 1)), 0);
}

TEST(LevelMapTable, ACardIsOpenFromItsPlayerLevelOn)
{
    struct Case {
        int playerLevel;
        int page;
        bool leftOpen;
        bool rightOpen;
    };
    // Left card at 20p, right card at 20p + 10.
    const Case cases[] = {
        {1, 0, true, false},   {9, 0, true, false},   {10, 0, true, true},   {50, 0, true, true},
        {19, 1, false, false}, {20, 1, true, false},  {29, 1, true, false},  {30, 1, true, true},
        {39, 2, false, false}, {40, 2, true, false},  {50, 2, true, true},   {50, 3, false, false},
    };
    constexpr int kNoStartLevel = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "player level " << c.playerLevel << ", page " << c.page);
        EXPECT_EQ(isOpen(c.playerLevel, c.page, 0, kNoStartLevel), c.leftOpen);
        EXPECT_EQ(isOpen(c.playerLevel, c.page, 1, kNoStartLevel), c.rightOpen);
    }
    // The lock pictures name the level: "main/level10.png" on page 0's right-hand card.
    EXPECT_EQ(unlockLevel(0, 1), 10);
    EXPECT_EQ(unlockLevel(3, 0), 60);
    EXPECT_EQ(unlockLevel(3, 1), 70);
}

// The level the game opens on (level 2, page 0's right-hand card, or the one the player
// started with) is open at any player level; no other card is.
TEST(LevelMapTable, TheStartLevelsCardIsOpenAtAnyPlayerLevel)
{
    struct Case {
        int startLevel;
        int page;
        int card;
    };
    const Case cases[] = {{2, 0, 1}, {4, 2, 0}, {3, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "start level " << c.startLevel);
        for (int page = 0; page < kPages; ++page) {
            for (int card = 0; card < kCardsPerPage; ++card) {
                const bool start = page == c.page && card == c.card;
                EXPECT_EQ(isOpen(1, page, card, c.startLevel), start || (page == 0 && card == 0)) << page << "/" << card;
            }
        }
    }
    EXPECT_FALSE(isOpen(1, 2, 1, 0)) << "a card beyond the table opens for no start level";
    EXPECT_STREQ(levelName(2), "Sword Hall");
    EXPECT_STREQ(levelName(6), "");
}

TEST(LevelMapTable, ThePathIsLitAsFarAsThePlayerLevelReachesOnThatPage)
{
    struct Case {
        int playerLevel;
        int page;
        int step;
    };
    const Case cases[] = {
        {1, 0, 1},   // a new player: link 0 lit, the marker over it
        {9, 0, 9},   {10, 0, 9}, // the tenth level is card B: no link of its own
        {11, 0, 10}, {18, 0, 17}, {19, 0, 18}, {25, 0, 18}, // past the page: all 18
        {20, 1, 0},  // page 1 starts at level 20: nothing lit yet
        {25, 1, 5},  {30, 1, 9}, {38, 1, 17}, {50, 1, 18},
        {1, 1, 0},   {39, 2, 0}, {49, 2, 9}, {50, 2, 9}, {50, 3, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pathStep(c.playerLevel, c.page), c.step) << "player level " << c.playerLevel << ", page " << c.page;
    }
}

TEST(LevelMapTable, AStoredPageOutsideTheMapShowsTheFirstPage)
{
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {3, 3}, {4, 0}, {-1, 0}, {1000, 0}};
    for (const auto& [stored, shown] : cases) EXPECT_EQ(shownPage(stored), shown) << stored;
    EXPECT_STREQ(pageBackground(0), "bg1.jpg");
    EXPECT_STREQ(pageBackground(2), "bg5.jpg");
    EXPECT_STREQ(pageBackground(3), "bg4.jpg");
    EXPECT_STREQ(pageBackground(7), "bg1.jpg");
}

} // namespace
