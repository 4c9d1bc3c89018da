// The level map's tables and the rules that read them: which level each card opens and its
// name, the player level that unlocks it, the page backgrounds, where the 18 path links
// stand and how many of them are lit. One table for the map, its checks and assetgen (which
// draws a card for every entry and "coming soon" for the cards beyond it), so a card's lock,
// its picture, the level it opens and what its lock says can never disagree. Plain
// constants: no engine types here.
#pragma once

#include <algorithm>
#include <array>

namespace LevelMapTable {

/// Pages of the map, 0 to kPages - 1; each shows two cards.
inline constexpr int kPages = 4;
inline constexpr int kCardsPerPage = 2;
inline constexpr int kCards = kPages * kCardsPerPage;
/// Path links on every page: 0-8 between card A and card B, 9-17 from card B to the edge.
inline constexpr int kLinks = 18;
/// Player levels between one card's lock and the next.
inline constexpr int kLevelsPerCard = 10;

/// Card index (2 × page, +1 for the right-hand card) → the level it opens.
inline constexpr std::array<int, 5> kCardLevels = {1, 2, 5, 3, 4};

/// The level card `index` opens, or 0 for a card beyond the table (it opens nothing).
constexpr int cardLevel(int index)
{
    return index >= 0 && index < static_cast<int>(kCardLevels.size()) ? kCardLevels[index] : 0;
}

/// The index of `card` (0 = A, 1 = B) on `page`.
constexpr int cardIndex(int page, int card)
{
    return page * kCardsPerPage + card;
}

/// The player level below which `card` of `page` is locked (20p for A, 20p + 10 for B).
constexpr int unlockLevel(int page, int card)
{
    return cardIndex(page, card) * kLevelsPerCard;
}

/// Whether a player of `playerLevel` may choose `card` of `page`. The card of `startLevel`,
/// the level the game opens on, is open whatever the player level: the player is already
/// playing it.
constexpr bool isOpen(int playerLevel, int page, int card, int startLevel)
{
    const int level = cardLevel(cardIndex(page, card));
    return playerLevel >= unlockLevel(page, card) || (level != 0 && level == startLevel);
}

/// The name of level 1 … 5 on its card and in what the map says of it; "" for any other.
constexpr const char* levelName(int level)
{
    constexpr const char* kNames[] = {"Lucky Fruits", "Sword Hall", "Treasure Cove", "Titan Clash", "Ocean Wilds"};
    return level >= 1 && level <= 5 ? kNames[level - 1] : "";
}

/// The page the map shows for a stored page: one outside 0 … 3 shows the first.
constexpr int shownPage(int page)
{
    return page >= 0 && page < kPages ? page : 0;
}

/// How many links of `page` are lit for `playerLevel` (the last lit one carries the marker).
/// Steps 10 to 18 light one link less: the 10th level is card B itself, not a link.
constexpr int pathStep(int playerLevel, int page)
{
    const int step = playerLevel - kCardsPerPage * kLevelsPerCard * page;
    if (step >= 10 && step <= kLinks) return step - 1;
    return std::clamp(step, 0, kLinks);
}

/// A page's background, as "scene/%s" names it.
constexpr const char* pageBackground(int page)
{
    constexpr const char* kBackgrounds[kPages] = {"bg1.jpg", "bg2.jpg", "bg5.jpg", "bg4.jpg"};
    return kBackgrounds[shownPage(page)];
}

/// The cards: their pictures' size and where their centres stand on every page.
inline constexpr float kCardWidth = 300.f;
inline constexpr float kCardHeight = 360.f;
inline constexpr std::array<float, kCardsPerPage> kCardX = {274.f, 763.f};
inline constexpr float kCardY = 340.f;
/// A card's PLAY plate: its centre this far below the card's, this size. A locked card's
/// lock stands on it and covers it.
inline constexpr float kPlayPlateDrop = 139.f;
inline constexpr float kPlayPlateWidth = 210.f;
inline constexpr float kPlayPlateHeight = 46.f;
/// Width of the map (the design screen).
inline constexpr float kMapWidth = 1136.f;

struct SLinkPosition {
    float x;
    float y;
};

struct SSpan {
    float from;
    float to;
};

/// The stretch of x that the you-are-here marker over link `i` may use without covering a
/// card or leaving the screen: links 0-8 lie between the cards, 9-17 right of card B.
constexpr SSpan markerSpan(int link)
{
    const float rightOfB = kCardX[1] + kCardWidth / 2.f;
    if (link < 9) return {kCardX[0] + kCardWidth / 2.f, kCardX[1] - kCardWidth / 2.f};
    return {rightOfB, kMapWidth};
}

/// Where link `i` (0 … 17) stands on every page.
inline constexpr std::array<SLinkPosition, kLinks> kLinkPositions = {{
    {436, 270}, {457, 247}, {483, 230}, {509, 247}, {528, 273}, {541, 300}, {561, 323}, {586, 307}, {601, 285},
    {922, 386}, {943, 362}, {965, 341}, {987, 366}, {1008, 391}, {1029, 414}, {1054, 433}, {1080, 414}, {1105, 397},
}};

} // namespace LevelMapTable
