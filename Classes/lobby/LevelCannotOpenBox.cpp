// The shared wording and look of the box of a level that cannot open.
#include "lobby/LevelCannotOpenBox.h"

#include "base/ZKSceneTools.h"

namespace {

constexpr int kCannotOpenFontSize = 22;

} // namespace

MessageBoxPopView* createLevelCannotOpenBox(int level, const std::string& refusal, const std::string& closing,
                                            const char* button, eng::Ref* target, MessageBoxCallback callback)
{
    const std::string title = "Level " + std::to_string(level) + " cannot open";
    // One paragraph: the box wraps it at its width.
    std::string message = "Its game files are damaged, so it cannot be played and no coins were taken. " + refusal +
                          " Reinstalling the game repairs it.";
    if (!closing.empty()) message += " " + closing;
    auto* box = new MessageBoxPopView();
    box->createView(title.c_str(), message.c_str(), button, nullptr, target, callback, nullptr, nullptr, true,
                    kCannotOpenFontSize);
    box->setPosition(ZKSceneTools::getMidPos(box));
    return box;
}
