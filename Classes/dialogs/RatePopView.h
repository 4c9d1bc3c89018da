// The rating prompt and its thank-you. The prompt asks the player to rate the game: yes
// opens the store page through the host and leaves the state "agreed"; any other answer
// finishes the prompt for good. Once the agreed player is back (the application returned
// to the foreground or the screen changed), the thank-you pays 50000 coins.
//
// The event manager offers both on the game screen (offerRatePrompts, from "on_tick", in the
// table addRatePromptHandling hands it at launch), each at most once per process; a prompt
// left unanswered is offered again in the next run.
//
// Ownership: children of the game screen's pop layer; each closes itself when answered.
#pragma once

#include "core/BasePopView.h"

class ZKSimpleButton;

class RatePopView : public BasePopView {
public:
    /// Background with close button, yes and no.
    void setupRequestView() override;
    /// Yes: "open_in_appstore" with "rate", state agreed; any other button: finished. Then
    /// the prompt closes.
    void onClick(eng::Ref* sender) override;

    ZKSimpleButton* getYesButton() const { return yesButton; }
    ZKSimpleButton* getNoButton() const { return noButton; }

    /// Whether the prompt was opened in this process.
    static bool wasShown() { return m_shown; }

private:
    friend void offerRatePrompts(int secondsOnScreen);
    friend void forgetRatePromptsShown();
    static bool m_shown;

    ZKSimpleButton* yesButton = nullptr; // in popMenu
    ZKSimpleButton* noButton = nullptr;  // in popMenu
};

class RateFinishPopView : public BasePopView {
public:
    static constexpr int kReward = 50000;

    /// Background (no close button) and the yes button.
    void setupRequestView() override;
    /// Pays the reward with the coin fly-in, finishes the state, closes and sprays coins.
    void onClick(eng::Ref* sender) override;

    ZKSimpleButton* getYesButton() const { return yesButton; }

    /// Whether the thank-you was opened in this process.
    static bool wasShown() { return m_shown; }

protected:
    /// Its one way out: the back key takes the reward.
    ZKSimpleButton* backKeyButton() const override { return yesButton; }

private:
    friend void offerRatePrompts(int secondsOnScreen);
    friend void forgetRatePromptsShown();
    static bool m_shown;

    ZKSimpleButton* yesButton = nullptr; // in popMenu
};

/// Forgets that the prompts were shown, as a new process would: for a host that plays more
/// than one game in one process (the desktop harness).
void forgetRatePromptsShown();

/// Hands the event manager its "on_tick" step (offerRatePrompts); called at launch, again is
/// harmless.
void addRatePromptHandling();

/// The event manager's "on_tick" step: `secondsOnScreen` whole seconds after the game screen
/// started counting (at least 1) and with the game screen current, opens the prompt when it
/// is due and then the thank-you when it is due, each once per process.
void offerRatePrompts(int secondsOnScreen);
