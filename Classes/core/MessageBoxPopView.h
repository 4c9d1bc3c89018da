// The generic two-button message box: a title, a message, an OK and a cancel button (each
// optional), in a big or a small layout. A button calls its owner's method, when one was
// given, and then closes the box, unless avoidClose() asked to keep it open for one click.
#pragma once

#include "core/BasePopView.h"

class ZKLabel;

/// A method taking no argument of the object that opened the box.
using MessageBoxCallback = void (eng::Ref::*)();
/// Turns `&Class::method` into a MessageBoxCallback.
#define MESSAGE_BOX_CALLBACK(method) static_cast<MessageBoxCallback>(&method)

class MessageBoxPopView : public BasePopView {
public:
    static constexpr const char* kFontName = "main/big_font.fnt";
    static constexpr int kTitleFontSize = 40;

    /// Builds a modal, pop-in box. A null image leaves its button out; a null target or
    /// callback makes its button only close the box.
    void createView(const char* title, const char* message, const char* okImage, const char* cancelImage,
                    eng::Ref* okTarget, MessageBoxCallback okCallback, eng::Ref* cancelTarget,
                    MessageBoxCallback cancelCallback, bool big, int fontSize);
    /// The next click leaves the box open.
    void avoidClose() { closeOnClick = false; }

    /// Background of the chosen size, centred on the screen.
    void setupRequestView() override;
    /// OK or cancel: the owner's method, then close (or stay open once after avoidClose()).
    void onClick(eng::Ref* sender) override;

    ZKSimpleButton* getOkButton() const { return okButton; }
    ZKSimpleButton* getCancelButton() const { return cancelButton; }
    ZKLabel* getTitleLabel() const { return titleLabel; }
    ZKLabel* getMessageLabel() const { return messageLabel; }

protected:
    /// The back key answers as cancel does; a box with only OK takes it as OK.
    ZKSimpleButton* backKeyButton() const override { return cancelButton ? cancelButton : okButton; }

    bool big = false;
    ZKSimpleButton* okButton = nullptr;     // in popMenu, or null
    ZKSimpleButton* cancelButton = nullptr; // in popMenu, or null
    eng::Ref* okTarget = nullptr;           // not owned: usually the screen beneath
    MessageBoxCallback okCallback = nullptr;
    eng::Ref* cancelTarget = nullptr;       // not owned
    MessageBoxCallback cancelCallback = nullptr;
    bool closeOnClick = true;

private:
    ZKSimpleButton* addButton(const char* image, const eng::Vec2& position);

    ZKLabel* titleLabel = nullptr;   // child
    ZKLabel* messageLabel = nullptr; // child
};
