// GameEffectMgr: the full-screen celebrations of the slot screen over a dimmed background
// (five of a kind, big win, level up, free-spin banners and total, fight results) and the
// small undimmed effects (coin spray, amazing fire and star columns, the wild column of
// level 5). Five of a kind, big win and level up can pile up at the end of one spin, so they
// are serialised: while one shows, further requests wait in a first-in first-out queue.
// The queue is idle when no dimmed effect is on screen and no request waits; the flow asks
// to be told (whenIdle) so that the next automatic spin never starts under a celebration.
// A process-wide singleton that outlives game screens; each new game screen hands it its
// effect layer through setParentNode(). The effect nodes belong to that layer.
#pragma once

#include "base/SingletonTemplate.h"

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

namespace eng {
class ColorLayer;
class Node;
} // namespace eng

/// The three celebrations that wait their turn in the queue.
enum EGameEffectKind : int32_t {
    EGameEffectFiveKind = 0,
    EGameEffectBigWin = 1,
    EGameEffectLevelUp = 2,
};

/// One waiting celebration.
struct SGameEffectParam {
    int32_t kind = EGameEffectFiveKind; ///< an EGameEffectKind
    int32_t value = 0;                  ///< the win in coins (big win), the new level (level up), else 0
};

class GameEffectMgr : public eng::Ref, public SingletonTemplate<GameEffectMgr> {
public:
    /// Takes the new game screen's effect layer (retained): forgets the previous screen's
    /// effect nodes and those waiting for the queue to be idle, clears busy and adds the
    /// hidden dim layer. Waiting requests stay.
    void setParentNode(eng::Node* node);

    /// Five of a kind: plays now, waits in the queue while another celebration shows, or
    /// is dropped while itself on screen.
    void playEffect5Kind();
    /// Big win of `win` coins, queued like playEffect5Kind().
    void playEffectBigWin(int win);
    /// Appends a level up to `level` to the queue without starting anything.
    void pushPlayLevelUp(int level);
    /// Level up to `level`, queued like playEffect5Kind().
    void playLevelUp(int level);
    /// Takes the oldest waiting request and plays it; a celebration still on screen sends it
    /// to the back of the queue.
    void checkAndExecute();
    /// End of every dimmed effect: clears busy, refreshes the coins, hides the dim layer and
    /// starts the next waiting request.
    void effectOver();
    /// Whether a queued celebration is on screen.
    bool isBuzy() const { return busy; }
    /// The waiting requests, oldest first.
    const std::deque<SGameEffectParam>& getQueue() const { return queue; }
    /// No dimmed effect on screen and no request waiting.
    bool isIdle() const { return effectsOnScreen == 0 && queue.empty(); }
    /// Calls `then` once the queue is idle: at once when it is, else on the frame after the
    /// last dimmed effect ended with nothing left to start (so an effect that hands over to
    /// another, like the fight award, counts as one). Requests left waiting with nothing
    /// on screen are started first. Kept until called or until the next setParentNode().
    void whenIdle(std::function<void()> then);

    /// Free spins won: the banner of the latest grant stays over the dim layer until
    /// playEffectFreeSpinStart().
    void playEffectFreeSpinShow();
    /// Free spins won again during a run: the banner of the latest grant shows and leaves
    /// by itself.
    void playEffectFreeSpinAuto();
    /// The player started the free spins: the banner leaves.
    void playEffectFreeSpinStart();
    /// The total of a free-spin run (or a fight award) rolling up from 0.
    void playEffectFreeSpinWin(int win);
    /// End of the fight-won message: the free-spin win celebration with the award `sender`
    /// carries (a GameEffectAward).
    void onYouWinPop(eng::Ref* sender);

    /// The fight of level 4 is won: the award message, then the award rolling up.
    void playFightWin(int award);
    /// The fight of level 4 is lost.
    void playFightLose();

    /// Coin spray over the current game screen's effect layer.
    void playEffectWinCoin();
    /// A row of five fires over the reels (amazing-mode levels, on entering the screen).
    void playEffectAmazingFire();
    /// Star columns over the reels when amazing mode is shown.
    void playEffectAmazingCol();
    /// Level 5: a null `columnParent` clears the current wild column; otherwise grows a wild
    /// column at `point` inside `columnParent` (a reel node, retained while remembered).
    void playWildGrow(eng::Node* columnParent, const eng::Vec2& point);

    /// The common show-and-leave animation of the dimmed effects: dim, pop in at the screen
    /// centre, hold `hold` seconds, fly up, hide, effectOver().
    void playEffect(eng::Node* node, float hold);
    /// Queues the star-column sound (an action callback).
    void playAudioEffect();
    /// Removes `sprite` from its parent with clean-up (an action callback).
    void onDestroyFire(eng::Node* sprite);
    /// Lets go of the screen's effect layer and forgets every waiting request, as a new
    /// process starts (a game ended and another begins).
    void reset();

private:
    friend class SingletonTemplate<GameEffectMgr>;
    GameEffectMgr() = default;
    ~GameEffectMgr() override;
    GameEffectMgr(const GameEffectMgr&) = delete;
    GameEffectMgr& operator=(const GameEffectMgr&) = delete;

    /// Steps 1 and 2 of every queued celebration: false when `node` is on screen (dropped)
    /// or when another celebration shows (queued); otherwise busy is set and it may play.
    bool admit(eng::Node* node, EGameEffectKind kind, int32_t value);
    /// Shows the dim layer, when there is one.
    void showDim();
    /// Forgets every effect node of the current screen and the wild column's parent.
    void forgetNodes();
    /// A dimmed effect starts; effectOver() ends it.
    void noteEffectShown() { ++effectsOnScreen; }
    /// Calls the idle waiters if the queue is still idle (a frame after an effect ended).
    void callIdleWaiters();

    std::deque<SGameEffectParam> queue;
    bool busy = false;
    int effectsOnScreen = 0; // dimmed effects started and not yet over
    std::vector<std::function<void()>> idleWaiters;
    eng::Node* wildGrowParent = nullptr; // retained while a wild column stands in it
    eng::Node* parent = nullptr;         // retained: the current screen's effect layer
    eng::Node* fiveKindNode = nullptr;   // the nodes below are children of parent
    eng::Node* freeSpinBanner = nullptr;
    eng::Node* freeSpinWinNode = nullptr;
    eng::Node* bigWinNode = nullptr;
    eng::Node* levelUpNode = nullptr;
    eng::ColorLayer* dimLayer = nullptr;
};
