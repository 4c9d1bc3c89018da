// The exit dialog that the back key opens on the level map and on the game screen: a small
// message box asking whether to leave; OK ends the engine, which closes the application,
// cancel just closes the box. Every back-key press opens one more dialog.
#pragma once

#include "MessageBoxPopView.h"

class ExitDialog : public MessageBoxPopView {
public:
    static constexpr int kTag = 951;
    static constexpr int kZOrder = 10;

    /// Opens a new exit dialog on `screen`, centred, at z-order 10 with tag 951.
    static ExitDialog* showOn(eng::Node* screen);
    /// OK: ends the engine.
    void onLeaveYes();
};
