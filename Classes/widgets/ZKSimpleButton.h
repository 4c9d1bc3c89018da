// ZKSimpleButton: the kit's tap button. Darkens while pressed, takes the disabled colour
// while disabled, and queues its click sound before calling its target.
#pragma once

#include "widgets/ZKImageMenuItem.h"

#include "engine/base/Color.h"

class ZKSimpleButton : public ZKImageMenuItem {
public:
    static constexpr eng::Color3B kPressedColor{100, 100, 100};
    static constexpr eng::Color3B kNormalColor{255, 255, 255};

    /// Builds the button on the picture `imagePath`; target and selector may be null and
    /// set later with setTarget().
    void createView(const char* imagePath, eng::Ref* target = nullptr, eng::MenuHandler selector = nullptr);
    /// The tint shown while disabled (white until set).
    void setDisabledColor(const eng::Color3B& color) { disabledColor_ = color; }
    /// The tint shown while enabled and not pressed (white until set): a button that still
    /// takes taps can look dimmed.
    void setRestColor(const eng::Color3B& color);

    void selected() override;
    void unselected() override;
    /// Queues the sound, then calls the target with the button.
    void activate() override;
    void setEnabled(bool enabled) override;

private:
    eng::Color3B disabledColor_ = kNormalColor;
    eng::Color3B restColor_ = kNormalColor;
};
