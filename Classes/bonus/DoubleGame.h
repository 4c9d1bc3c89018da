// DoubleGame: the double-up card game a win can be gambled in. Nine cards lie face down in
// rows of 2, 3 and 4, one card of each row marked "good luck". The player turns one card: a
// marked card of row g multiplies the stake's multiplier by g + 2, and the player takes the
// prize (stake x multiplier) or has the cards dealt again, the multiplier kept. An unmarked
// card loses it all, unless the player buys one retry per game with gems. The rules are
// DoubleUpRules'; this object adds the stake's transaction, the record and the table.
//
// The stake is the last win, taken back from the balance in the transaction that opens the
// game's record in the profile's journal (kind "double-up"). The record's `held` is at
// every moment what the player would be owed if the process died: the stake times the
// multiplier reached, 0 after a miss until a retry is bought. The start-up settlement pays
// an open record, so a kill or a quit mid-game pays what was reached, once.
//
// Process-wide. The table belongs to the pop layer of the game screen that built it; this
// object only watches it and that screen's services (ScreenLink).
#pragma once

#include "base/SingletonTemplate.h"
#include "bonus/DoubleUpRules.h"
#include "bonus/ScreenLink.h"
#include "data/FeatureHold.h"

#include <bitset>
#include <cstdint>

class DoubleGameView;

class DoubleGame : public SingletonTemplate<DoubleGame> {
public:
    static constexpr int kCardCount = DoubleUpRules::kCardCount;
    /// Tag of the table on the pop layer.
    static constexpr int kViewTag = 10000;
    /// Where the table waits below the screen; it slides up in 0.5 s and away in 0.2 s.
    static constexpr float kHiddenY = -640.f;
    static constexpr float kShowSeconds = 0.5f;
    static constexpr float kHideSeconds = 0.2f;
    /// Action tag of the table's slides.
    static constexpr int kSlideActionTag = 10003;
    static constexpr const char* kMusic = "audio/double_bg.mp3";
    /// The names in the state of a double-up record: the stake, the multiplier reached and
    /// the retries bought.
    static constexpr const char* kStateStake = DoubleUpRules::kStakeKey;
    static constexpr const char* kStateMulti = DoubleUpRules::kMultiKey;
    static constexpr const char* kStateSaves = DoubleUpRules::kRetriesKey;

    /// The row of card `index`: 0 for cards 0-1, 1 for cards 2-4, 2 for cards 5-8.
    static int groupOf(int index) { return DoubleUpRules::groupOf(index); }

    /// Builds the table into the pop layer of `screen` unless it holds one already, hidden
    /// below the screen; no card is marked. A game still held from an earlier screen is paid
    /// what it had reached. Null: no screen, no table.
    void createView(GameScreenServices* screen);
    /// The double button: takes the last win from the balance as the stake and opens the
    /// game's record, in one transaction; then the table shows and its music plays. When the
    /// balance no longer holds the last win nothing opens, the player is told why and the
    /// win is no longer offered; false then.
    bool enter();
    /// The table slides in with a fresh deal, multiplier 1 and no retry bought.
    void show();
    /// The table slides away; the prize (stake x multiplier, nothing at multiplier 1) is paid
    /// and the record closed, and the game screen shows the result.
    void hide();
    /// Deals: three draws of the generator mark one card of each row.
    void genData();

    /// The marked cards.
    const std::bitset<kCardCount>& getData() const { return rules.getCards(); }
    /// The row of the card picked last.
    int getPickGroup() const { return groupOf(rules.getLastPick()); }
    int getMulti() const { return rules.getMulti(); }
    double getStake() const { return rules.getStake(); }
    /// The card `index` is turned: a marked one multiplies the multiplier by its row + 2.
    /// The record holds the new prize, or nothing after a miss.
    void onPick(int index);
    /// No retry bought in this game yet.
    bool canSave() const { return rules.canRetry(); }
    /// A retry was bought: a fresh deal, the multiplier kept.
    void onSaved();
    /// The player gives up after a miss: nothing is won.
    void onGiveUp();
    /// Gems a retry costs after the last pick: its row + 2.
    int retryPrice() const { return rules.retryPrice(); }
    /// Buys the retry when the player has the gems and has not bought one in this game: the
    /// gems and the restored prize land together. False (nothing bought) otherwise.
    bool buyRetry();
    /// Whether another deal may be offered: one more success must still leave a prize the
    /// balance can show.
    bool canDealAgain() const { return rules.canDealAgain(); }
    /// A game is open (from the stake taken to the prize paid).
    bool isPlaying() const { return hold.id != 0; }

    DoubleGameView* getView() const { return link.view(); }

private:
    friend class SingletonTemplate<DoubleGame>;
    DoubleGame() = default;

    /// Rewrites the record with what the player is owed and the game's counters.
    void saveHold();
    /// The screen that held the open game is gone (the player left it mid-game): what the
    /// game had reached is paid, as a restart would pay it.
    void leftWithScreen();
    /// Pays the prize reached (or closes the record of a lost game); returns the coins paid.
    double settle();
    /// Tells the player the stake could not be taken.
    void refuseStake(double lastWin) const;

    ScreenLink<DoubleGameView> link; // the table, owned by the pop layer of its game screen
    DoubleUpRules rules;
    SFeatureHold hold;
};
