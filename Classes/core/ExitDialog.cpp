// The exit question and its OK answer.
#include "core/ExitDialog.h"

#include "base/ZKSceneTools.h"
#include "core/PopUpStack.h"

#include "engine/time/App.h"

ExitDialog* ExitDialog::showOn(eng::Node* screen)
{
    if (!screen) return nullptr;
    ExitDialog* dialog = new ExitDialog();
    // Cancel has nothing to undo: the box closes by itself.
    dialog->createView("Close Slots Orvane", "Are you sure to exit now?", "common/yes.png", "common/NO.png", dialog,
                       MESSAGE_BOX_CALLBACK(ExitDialog::onLeaveYes), nullptr, nullptr, false, 30);
    screen->addChild(dialog, kZOrder, kTag);
    dialog->setPosition(ZKSceneTools::getMidPos(dialog));
    return dialog;
}

ExitDialog* ExitDialog::toggleOn(eng::Node* screen)
{
    if (!screen) return nullptr;
    // A child with tag 951 that is not an ExitDialog gives null here, just as no child does, and a
    // new dialog opens.
    if (auto* open = dynamic_cast<ExitDialog*>(screen->getChildByTag(kTag))) {
        open->removeFromParent();
        return nullptr;
    }
    return showOn(screen);
}

void ExitDialog::backKeyOn(eng::Node* screen)
{
    // True ends the press here; going on to toggleOn() would let one press both close a dialog and
    // raise the exit question.
    if (PopUpStack::answerBackKey()) return;
    toggleOn(screen);
}

void ExitDialog::onLeaveYes()
{
    // Runs inside MessageBoxPopView::onClick, which retains the box until this returns.
    if (eng::App* app = eng::App::instance()) app->end();
}
