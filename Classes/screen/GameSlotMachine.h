// GameSlotMachine: the reels of the game screen. A layer holding one GameSlotItem per
// column inside a clipping window; it starts and stops the reels in their order, animates
// cascades, has a spin's result settled (SpinSettlement decides where the coins go) and
// shows it with its winning lines one after another, pins and frames the special symbols of
// amazing mode, and reports to the running flow with the triggers "spinEnd",
// "supplementSpinEnd", "winEffectOver" and "releaseWait".
//
// Ownership: reels, icons and draw nodes are children (the node tree owns them); the spin
// orders are retained here, one per reel, and reused for every spin.
#pragma once

#include "data/SpinSettlement.h"

#include "engine/base/Color.h"
#include "engine/scene/Layer.h"

#include <array>
#include <cstdint>
#include <vector>

class GameMainView;
class GameSlotIcon;
class GameSlotItem;
class SlotItemSpinParam;
class ZKFlowDelegate;

namespace eng {
class DrawNode;
} // namespace eng

/// The reels' state as the flow sees it.
enum ESlotMachineState : int {
    ESlotMachineIdle = 0,         ///< a tap starts a spin
    ESlotMachineSpinning = 1,     ///< a spin's flow is running
    ESlotMachineStoppedEarly = 2, ///< stopped by a second tap
    ESlotMachineShowingResult = 3,
};

/// One vertical run of amazing-mode symbols in a column.
struct SAmazingParam {
    int row = 0; ///< first row of the run
    int col = 0;
    int len = 0; ///< cells in the run
};

class GameSlotMachine : public eng::Layer {
public:
    /// Tag of the action sequence that starts the reels one after another.
    static constexpr int kSpinSequenceTag = 100;
    /// x of column 0 inside the reel window.
    static constexpr float kOriginX = 82.0f;
    /// Width of the reel window.
    static constexpr float kWindowWidth = 801.0f;
    /// Seconds between two winning lines of the cycle.
    static constexpr float kLineInterval = 1.5f;
    /// Seconds from a cascade's start to "supplementSpinEnd".
    static constexpr float kSupplementTime = 1.2f;
    /// Colours of the winning lines; line n uses kPalette[n mod 9].
    static const std::array<eng::Color4F, 9> kPalette;

    /// Hands the machine to the autorelease pool and builds the line and frame layers,
    /// the window and its reels, as the reels of `screen` (null: reels on their own).
    void createView(GameMainView* screen = nullptr);
    /// Reel geometry from the level: the clipping window, one reel per column, the layer
    /// of pinned amazing-mode pictures.
    void createByData();

    /// Centre of the cell (row, col) in the machine's space.
    eng::Vec2 getIconPos(int row, int col) const;
    ESlotMachineState getState() const { return state; }
    void setState(ESlotMachineState newState) { state = newState; }

    /// A normal spin: the reels start one after another and stop on the decided grid.
    void justSpin();
    /// Second tap: every reel stops at once; reels not started yet never start.
    void stopSpin();
    /// A falling spin: the symbols drop out and the decided ones drop in.
    void justFallSpin();
    /// Animates the cascade that SlotMachineData::genEraseData() just computed.
    void supplementSpin();
    /// Prices the spin, settles its win and starts the winning-line cycle.
    void displayWinEffect();
    /// Settles the run's last spin and the run's total, and shows the total.
    void exitFreeSpinMode();
    /// Sword pieces (level 2) and treasure-map pieces (level 3) after a falling spin.
    void judgeSword();
    /// Amazing mode: pins the special symbols, plays the star columns, frames the runs.
    void displayAmazingMode();
    void endAmazingMode();

    /// The anchor of level 5's wild-grow effect in column `col` (icon 3's mid node).
    eng::Node* getWildGrowParent(int col) const;
    /// Stops every highlight and the line cycle and clears the lines and frames.
    void stopWinEffect();
    /// The spin button's auto-spin state; the reels do not act on it.
    void startAutoSpinMode() { autoSpinMode = true; }
    void endAutoSpinMode() { autoSpinMode = false; }
    bool isAutoSpinMode() const { return autoSpinMode; }

    /// A reel of the start sequence begins its spin.
    void onItemSpin(SlotItemSpinParam* param);
    /// A reel of the falling start sequence drops its symbols.
    void onItemFallSpin(SlotItemSpinParam* param);
    /// A reel came to rest: when all have, "spinEnd" follows in the next frame.
    void onItemSpinOver();

    /// One step of the winning-line cycle; "winEffectOver" after the last line.
    void loopDraw();
    /// Draws line `lineId` and highlights the icons of results[index]'s run.
    void drawWinLines(int lineId, int index);

    /// Pins symbol 1 and wild pictures of the whole grid over the reels.
    void drawAmazingPic();
    void pastPicToAmazingLayer(int row, int col, uint8_t symbol);
    /// Frames every vertical run of symbol 1 or wild.
    void mergeCol();
    /// The runs of `a` or `b` among the `n` cells of column `col`, top to bottom.
    static void analyzeCol(int col, const uint8_t* cells, int n, std::vector<SAmazingParam>& runs,
                           uint8_t a, uint8_t b);

    /// Sends the triggers to `delegate` instead of the game screen's flow delegate (for
    /// reels run without a game screen).
    void setTriggerDelegate(ZKFlowDelegate* delegate) { triggerDelegate = delegate; }

    const std::vector<GameSlotItem*>& getItems() const { return items; }
    eng::DrawNode* getLineNode() const { return lineNode; }
    eng::DrawNode* getFrameNode() const { return frameNode; }
    eng::Node* getAmazingLayer() const { return amazingLayer; }

protected:
    ~GameSlotMachine() override;

private:
    /// Starts the line cycle at its first line when the result has lines.
    void startLineCycle();
    /// Settles a spin's win (to the fight, the free-spin total or the coins) and shows it.
    SWinCredit creditWin(double win);
    /// The bars, the coins and the sound of a credited win.
    void showCredit(double win, const SWinCredit& credit);
    void onSpinEnd();
    /// A cascade's removed symbol: a copy of `icon` flies from its place to `target` on
    /// `layer` and goes.
    static void flyRemovedIcon(GameSlotIcon* icon, eng::Node* layer, const eng::Vec2& target);
    void onSupplementEnd();
    void sendTrigger(const char* flowName, const char* trigger);
    /// Every reel takes its grid column as targets.
    void applyGridToItems();
    /// Creates one reused spin order per reel.
    void createSpinParams();

    GameMainView* screen = nullptr;   // the screen these are the reels of
    std::vector<GameSlotItem*> items; // children of the window
    ESlotMachineState state = ESlotMachineIdle;
    eng::DrawNode* lineNode = nullptr;  // child
    eng::DrawNode* frameNode = nullptr; // child
    eng::Node* amazingLayer = nullptr;  // child
    float originX = kOriginX;
    float columnStep = 0.0f;
    float topY = 0.0f;
    float rowDelta = 0.0f;
    int lineCursor = 0;
    std::vector<SlotItemSpinParam*> spinParams; // retained, one per reel
    ZKFlowDelegate* triggerDelegate = nullptr;
    bool autoSpinMode = false;
};
