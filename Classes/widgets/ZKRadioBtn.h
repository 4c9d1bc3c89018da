// ZKRadioBtn and ZKRadioBtnGroup: buttons of which one at a time is chosen. A button shows
// its state by tint, or by a selected overlay picture when it has one. The group is a plain
// list owned by the panel of its buttons; it does not keep them alive.
//
// Order of a tap: the sound is queued, the target is called, and only then does the group
// select the tapped button, so the callback still reads the previous selection from the
// group (and the new one from its sender).
#pragma once

#include "widgets/ZKImageMenuItem.h"

#include "engine/base/Color.h"

#include <vector>

class ZKRadioBtnGroup;

class ZKRadioBtn : public ZKImageMenuItem {
public:
    static constexpr eng::Color3B kSelectedColor{255, 255, 255};
    static constexpr eng::Color3B kSelectedDisabledColor{255, 0, 0};
    static constexpr eng::Color3B kIdleColor{190, 190, 190};
    static constexpr eng::Color3B kIdleDisabledColor{50, 50, 50};

    /// Builds the button on `imagePath` with the optional selected overlay `overlayPath`
    /// and joins `group` (which may be null).
    void createView(const char* imagePath, const char* overlayPath, ZKRadioBtnGroup* group, eng::Ref* target,
                    eng::MenuHandler selector);
    /// The same without overlay.
    void createView(const char* imagePath, ZKRadioBtnGroup* group, eng::Ref* target, eng::MenuHandler selector);

    /// Chooses or releases the button (no effect when unchanged).
    void setSlt(bool selected);
    bool isSlt() const { return slt_; }
    /// Shows the chosen and enabled states through overlay or tint.
    void refreshColor();

    /// Queues the sound, calls the target, then lets the group choose this button.
    void activate() override;
    void setEnabled(bool enabled) override;
    ZKImage* getOverlay() const { return overlay_; }

private:
    ZKImage* overlay_ = nullptr;      // child or null; owned through the tree
    ZKRadioBtnGroup* group_ = nullptr; // not owned
    bool slt_ = false;
};

class ZKRadioBtnGroup {
public:
    ZKRadioBtnGroup() = default;

    /// Appends `btn` (not owned).
    void addRadioBtn(ZKRadioBtn* btn);
    /// Removes the first occurrence of `btn`; no effect when absent.
    void removeRadioBtn(ZKRadioBtn* btn);
    /// Chooses `btn` and releases every other button; a stranger releases all and keeps the index.
    void setSlt(ZKRadioBtn* btn);
    /// Chooses the button at `index`; an index outside the group releases all and keeps the index.
    void setSltByIndex(int index);
    /// The chosen position, -1 before any choice.
    int getSltIndex() const { return sltIndex_; }
    const std::vector<ZKRadioBtn*>& getButtons() const { return buttons_; }

private:
    std::vector<ZKRadioBtn*> buttons_;  // not owned, insertion order
    int sltIndex_ = -1;
};
