// --boost N: at the start of a run the player chooses boost N as a person would, through
// touches: once the game screen takes them, a tap on the bottom bar's boost button opens the
// boost panel, and when the panel has popped in, a tap on its button for N chooses it. The
// flow then charges the gems spin by spin and drops the boost when they run out.
//
// A button the gems cannot pay is disabled: the panel is closed again, nothing is chosen,
// and failure() says why, so the run can say so instead of playing unboosted in silence.
#pragma once

#include <string>

class GameSession;

class BoostChoice {
public:
    /// Touch id of the finger that chooses.
    static constexpr int kFinger = 9;

    /// Chooses `boost` (2 to 5); 0 chooses nothing and is done at once.
    explicit BoostChoice(int boost);

    /// Called after every frame until done().
    void update(GameSession& session);
    bool done() const { return phase_ == Phase::Done; }
    /// Why the boost was not chosen, or "" (chosen, or none asked); call once the run ends.
    std::string failure() const;

private:
    enum class Phase { OpenPanel, ChooseBoost, Done };

    void openPanel(GameSession& session);
    void chooseBoost(GameSession& session);

    int boost_;
    Phase phase_;
    int framesWaited_ = 0;
    std::string failure_;
};
