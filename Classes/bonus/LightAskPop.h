// LightAskPop: the question asked with three lamps lit: pay gems for one more spin that
// keeps the lamps? Its answer goes to the running "FallSlotFlow.flow" as "chooseYes" or
// "chooseNo"; a ticked box silences the question for 15 minutes.
//
// Ownership: a child of the game screen's pop layer; removes itself once answered.
#pragma once

#include "core/BasePopView.h"

class GameScreenServices;
class ZKLabel;
class ZKSimpleButton;

namespace eng {
class MenuItemToggle;
} // namespace eng

class LightAskPop : public BasePopView {
public:
    /// The question for the pop layer of `screen`, whose flow gets the answer.
    explicit LightAskPop(GameScreenServices& screen) : screen(screen) {}

    /// Background with close button, title, message, check box and its text, use button.
    void setupRequestView() override;
    /// The message with the price `gems` of the extra spin.
    void setGemNeed(int gems);
    /// The use button buys the spin (or answers no without the gems), the close button
    /// answers no; either then closes the question. The check box only toggles.
    void onClick(eng::Ref* sender) override;

    /// The message, the check box with its text, and the use button.
    const ZKLabel* getMessage() const { return message; }
    const ZKLabel* getCheckText() const { return checkText; }
    eng::MenuItemToggle* getCheckBox() const { return checkBox; }
    ZKSimpleButton* getUseButton() const { return useButton; }

private:
    /// Takes the gems and answers yes when the player has them, else answers no.
    void buyExtraSpin();
    /// Sends `trigger` to the falling-level flow of the screen holding the question.
    void answer(const char* trigger);

    GameScreenServices& screen;               // the screen holding the question
    ZKLabel* message = nullptr;               // child
    ZKLabel* checkText = nullptr;             // child
    eng::MenuItemToggle* checkBox = nullptr;  // in popMenu
    ZKSimpleButton* useButton = nullptr;      // in popMenu
};
