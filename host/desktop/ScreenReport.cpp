// The stalled run's description of its screen, read from the widgets a player would look at.
#include "ScreenReport.h"

#include "GameSession.h"

#include "bonus/DoubleGame.h"
#include "bonus/DoubleGameView.h"
#include "core/BasePopView.h"
#include "core/PopUpStack.h"
#include "data/DataCenter.h"
#include "screen/GameBottomView.h"
#include "screen/GameMainView.h"
#include "screen/GameSlotMachine.h"
#include "screen/SpinBtn.h"
#include "widgets/ZKSimpleButton.h"

#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace {

// Builds one line of text from the live widgets and game singletons: describeScreen picks which
// screen is up and strings together the phrases the helpers here return. The table and dialog
// phrases bring their own leading comma, so they are appended as they come, and a table that is
// not on show adds nothing.
const char* reelsInWords(ESlotMachineState state)
{
    switch (state) {
    case ESlotMachineIdle: return "idle";
    case ESlotMachineSpinning: return "spinning";
    case ESlotMachineStoppedEarly: return "stopping";
    case ESlotMachineShowingResult: return "showing a result";
    }
    return "in an unknown state";
}

// The dialog's class, as its source names it.
std::string className(const BasePopView& pop)
{
    // With a polymorphic base, typeid on the reference names the dialog's own derived class, not
    // BasePopView.
    const char* mangled = typeid(pop).name();
    int status = 0;
    // Given a null buffer, __cxa_demangle allocates the text with malloc, hence std::free as the
    // deleter.
    const std::unique_ptr<char, decltype(&std::free)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                           &std::free);
    // A name that cannot be demangled is reported mangled; the returned string is copied before
    // the buffer is freed.
    return status == 0 && plain ? plain.get() : mangled;
}

std::string spinButtonInWords(const SpinBtn& button)
{
    std::string words = button.getState() == SpinBtn::kStateAutoSpin ? "spin button on auto-spin" : "spin button normal";
    words += button.isEnable() ? " and taking taps" : " and locked";
    return words;
}

std::string doubleInWords(const GameBottomView& bar)
{
    // The checks run from hidden to not offered to locked, so the last win is named only when
    // DOUBLE is really on offer.
    if (!bar.getDoubleBtn()->isVisible()) return "no DOUBLE on this level";
    if (!bar.getCanDouble()) return "DOUBLE not offered";
    char words[96];
    std::snprintf(words, sizeof words, "DOUBLE %s for a last win of %.0f", bar.getDoubleBtn()->isEnabled() ? "lit" : "offered but locked",
                  static_cast<double>(DataCenter::getInst()->getLevelData()->getLastWin()));
    return words;
}

std::string tableInWords()
{
    const DoubleGame* game = DoubleGame::getInst();
    const DoubleGameView* table = game->getView();
    if (!table || !table->isVisibleInHierarchy()) return "";
    char words[96];
    std::snprintf(words, sizeof words, ", the double-up table on show at multiplier %d%s", game->getMulti(),
                  table->getChildByTag(DoubleGameView::kLosePopTag) ? " with the retry offer open" : "");
    return words;
}

std::string dialogInWords()
{
    const BasePopView* top = PopUpStack::topDialog();
    return top ? ", the dialog " + className(*top) + " on top" : ", no dialog open";
}

} // namespace

std::string describeScreen(const GameSession& session)
{
    GameMainView* screen = session.gameScreen();
    if (!screen) {
        if (session.levelMap()) return "the level map" + dialogInWords();
        return "neither the game screen nor the level map on show (a scene loading or fading in)";
    }
    std::string words = "the game screen: reels ";
    words += reelsInWords(screen->getSlotMachine()->getState());
    // Without a bottom bar, the spin button and DOUBLE phrases drop out while reels, table and
    // dialog are still told.
    if (const GameBottomView* bar = screen->getBottomView()) {
        words += ", " + spinButtonInWords(*bar->getSpinBtn()) + ", " + doubleInWords(*bar);
    }
    return words + tableInWords() + dialogInWords();
}
