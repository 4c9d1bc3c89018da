// GameSlotIcon: one symbol on a reel. An empty sprite whose child shows the level's picture
// of the symbol kind, with an empty anchor node for effects, a flip-flash highlight and a
// square frame drawn around it while its line is shown. Icons are created with their reel
// and reused for every spin: changing the symbol only swaps the child's texture.
#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Sprite.h"

#include <string>

namespace eng {
class DrawNode;
} // namespace eng

class GameSlotIcon : public eng::Sprite {
public:
    /// Tag of the highlight frame in the reel.
    static constexpr int kFrameBoxTag = 17;

    /// Hands the icon to the autorelease pool (its parent owns it) and shows `index`.
    void createView(int index);
    /// Shows symbol kind `index`; the texture is swapped only when the kind changes.
    void setIndex(int index);
    int getIndex() const { return index; }
    /// "theme/<current level>/<index>.png".
    static std::string getSlotIconUrlByIndex(int index);
    /// A new autoreleased icon showing the same symbol (the cascade's flying copy).
    GameSlotIcon* copy() const;
    /// The empty child node at the icon's centre that effects hang on.
    eng::Node* getMidNode() const { return midNode; }
    /// The symbol's picture, which the flash flips.
    eng::Sprite* getSymbolSprite() const { return symbolSprite; }

    /// On: starts the flip flash (once) and frames the icon in `colour` inside its reel.
    /// Off: stops the flash and takes the frame away.
    void displayEffect(bool on, const eng::Color4F& colour = eng::Color4F());
    bool isFlashing() const { return flashing; }
    /// The frame drawn around the icon, or null when none is shown.
    eng::DrawNode* getFrameBox() const;

protected:
    ~GameSlotIcon() override;

private:
    void showFrame(const eng::Color4F& colour);

    int index = 0;
    eng::Sprite* symbolSprite = nullptr; // child
    eng::Node* midNode = nullptr;        // child
    bool flashing = false;
    // Retained for reuse: attached to the reel while shown, detached otherwise.
    eng::DrawNode* frameBox = nullptr;
};
