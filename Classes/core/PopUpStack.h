// The pop-ups in the running scene, in the order they are drawn, and what that order decides:
// the pop-up drawn last takes a touch first, and the back key goes to the top dialog.
//
// Every pop-up's touch handlers sit in a band of priorities of its own, below (served before)
// the bands of every pop-up drawn beneath it, so a lower dialog's buttons can never answer a
// touch meant for the dialog above it; a modal pop-up's shield ends its band and swallows the
// rest. The bands follow the draw order, not the order of opening: an exit dialog on the
// screen stays above a prompt that opens later on the screen's pop layer.
//
// Pop-ups join when they enter the running scene and leave when they exit it, or at the
// latest when they are destroyed; the stack holds no references.
#pragma once

#include <vector>

class BasePopView;

namespace PopUpStack {

/// Priorities between one pop-up's band and the next one's: the lowest pop-up's handlers
/// keep the numbers they are written with (buttons −301, shield −300, a board's own −400),
/// each pop-up drawn above has them this much lower.
inline constexpr int kLevelStep = 200;

/// `pop` entered the running scene.
void add(BasePopView* pop);
/// `pop` left it: the others close up.
void remove(BasePopView* pop);
/// `pop` is being destroyed without having left (its whole tree goes at once): it is only
/// dropped, nothing else is touched.
void forget(BasePopView* pop);
/// The pop-ups in the running scene, drawn first to drawn last.
const std::vector<BasePopView*>& open();
/// The last-drawn modal pop-up that is on show, or null.
BasePopView* topDialog();
/// The back key: the top dialog answers it as its close or cancel button would. False when
/// no dialog is on show or the top one has nothing to close with; the screen then asks
/// whether to leave.
bool answerBackKey();

} // namespace PopUpStack
