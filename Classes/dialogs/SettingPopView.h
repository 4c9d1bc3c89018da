// The settings dialog: sound effects and music each switched on or off (volume 1.0 or 0.0,
// stored in the profile and applied to the audio engine at once), and a feedback button
// that asks the host to open its feedback form.
//
// Ownership: a child of the screen's pop layer; closes itself with its close button.
#pragma once

#include "core/BasePopView.h"

class ZKSimpleButton;

namespace eng {
class MenuItemToggle;
} // namespace eng

class SettingPopView : public BasePopView {
public:
    /// Background with close button, the two toggles (showing "off" for a volume that is
    /// not exactly 1.0) and the feedback button.
    void setupRequestView() override;
    /// A toggle switches its volume; feedback posts "on_send_feedback".
    void onClick(eng::Ref* sender) override;

    eng::MenuItemToggle* getEffectsToggle() const { return effectsToggle; }
    eng::MenuItemToggle* getMusicToggle() const { return musicToggle; }
    ZKSimpleButton* getFeedbackButton() const { return feedbackButton; }

private:
    eng::MenuItemToggle* addToggle(const char* volumeKey, const eng::Vec2& position);

    eng::MenuItemToggle* effectsToggle = nullptr; // in popMenu
    eng::MenuItemToggle* musicToggle = nullptr;   // in popMenu
    ZKSimpleButton* feedbackButton = nullptr;     // in popMenu
};
