// DoubleUpRules: the rules of the double-up card game, without its table or its record.
// Nine cards lie face down in rows of 2, 3 and 4, one card of each row marked, dealt by
// three draws of the 48-bit generator. A marked card of row g multiplies the multiplier by
// the row's factor of FeatureConfig.csv (g + 2 as shipped); an unmarked one loses the stake's prize until the one retry a game allows is
// bought (row + 2 gems), which deals again with the multiplier kept. What the player is
// owed is at every moment the stake times the multiplier, nothing after a miss. Another
// deal is offered only while one more success keeps the prize within the balance limit.
//
// DoubleGame plays the game on the screen through it; the rules draw nothing but the deal.
#pragma once

#include <bitset>
#include <cstdint>

class FeatureState;

class DoubleUpRules {
public:
    static constexpr int kCardCount = 9;
    /// Names of the counters in the game's record.
    static constexpr const char* kStakeKey = "stake";
    static constexpr const char* kMultiKey = "multi";
    static constexpr const char* kRetriesKey = "saves";

    /// The row of card `index`: 0 for cards 0-1, 1 for cards 2-4, 2 for cards 5-8.
    static int groupOf(int index);
    /// What a marked card of row `group` multiplies by (FeatureConfig.csv; as shipped the
    /// row's card count, g + 2, which makes every pick fair).
    static int32_t factorOf(int group);

    /// A new game on `stake`: multiplier 1, no retry bought, nothing missed; no deal yet.
    void start(double stake);
    /// Deals: three draws of the generator mark one card of each row.
    void deal();
    /// No card is marked (a table not dealt yet).
    void clearDeal() { cards.reset(); }
    /// Card `index` (0 to 8) is turned: true when it was marked (the multiplier grows by its
    /// row + 2), false after a miss. Nothing for a card out of range (false).
    bool pick(int index);
    /// A retry is bought: a fresh deal, the multiplier and the prize back.
    void retry();
    /// The player gives up after a miss: nothing is won.
    void giveUp();

    /// What the player is owed now: stake × multiplier, 0 after a miss.
    double owed() const { return missed ? 0.0 : stake * multi; }
    /// No retry bought in this game yet.
    bool canRetry() const { return retries == 0; }
    /// Gems a retry costs after the last pick: its row + 2.
    int retryPrice() const { return groupOf(lastPick) + 2; }
    /// One more success (a card of the row of four at most) still leaves a prize the
    /// balance can take, and a multiplier an int holds.
    bool canDealAgain() const;

    const std::bitset<kCardCount>& getCards() const { return cards; }
    int getLastPick() const { return lastPick; }
    int32_t getMulti() const { return multi; }
    int32_t getRetries() const { return retries; }
    double getStake() const { return stake; }

    /// The stake, the multiplier and the retries bought, under the names above.
    FeatureState counters() const;

private:
    std::bitset<kCardCount> cards;
    int32_t lastPick = 0;
    int32_t multi = 1;
    int32_t retries = 0;
    double stake = 0.0;
    bool missed = false;
};
