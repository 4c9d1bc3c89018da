// The exit dialog that the back key opens on the level map and on the game screen: a small
// message box asking whether to leave; OK ends the engine, which closes the application,
// cancel just closes the box. The back key first closes the dialog on top (PopUpStack); only
// with none open, or one that cannot be closed (a feature game in play), does it open the
// exit dialog, and pressed again while that is open it closes it, as a player expects of
// the key; it never stacks a second one.
#pragma once

#include "core/MessageBoxPopView.h"

class ExitDialog : public MessageBoxPopView {
public:
    static constexpr int kTag = 951;
    static constexpr int kZOrder = 10;

    /// Opens a new exit dialog on `screen`, centred, at z-order 10 with tag 951.
    static ExitDialog* showOn(eng::Node* screen);
    /// The back key on `screen`: closes its open exit dialog, or opens one when none is
    /// open. Returns the dialog it opened, or null.
    static ExitDialog* toggleOn(eng::Node* screen);
    /// The back key of a screen: the top dialog closes; with none that can, toggleOn().
    static void backKeyOn(eng::Node* screen);
    /// OK: ends the engine.
    void onLeaveYes();
};
