// UIFactory: one-line construction of the pictures, buttons and number labels the screens
// place: build, add to the parent, position. Every object is autoreleased by its own
// createView, so the parent it is added to owns it. Stateless; reached through getInst().
#pragma once

#include "base/SingletonTemplate.h"

#include "engine/base/Geometry.h"

namespace eng {
class Menu;
class Node;
} // namespace eng

class ZKAtlasNumber;
class ZKImage;
class ZKLabel;
class ZKSimpleButton;

/// Which number label createAtlasNumber builds; other values give the plain one.
enum EAtlasType : int {
    EAtlasPlain = 0, ///< ZKAtlasNumber
    EAtlasComma = 1, ///< CommaAtlasNumber
};

class UIFactory : public SingletonTemplate<UIFactory> {
public:
    /// A ZKImage of `path` at `position`, added to `parent` when there is one (else the
    /// caller adds it somewhere or lets the pool free it).
    ZKImage* createImage(const char* path, eng::Node* parent, const eng::Vec2& position);
    /// A ZKLabel of `text` (none when null) in `font` at `size`, added to `parent`, at
    /// `position`.
    ZKLabel* createLabel(const char* text, const char* font, int size, eng::Node* parent, const eng::Vec2& position);
    /// A ZKSimpleButton of `path` without target, added to `menu`, at `position` / `anchor`;
    /// the caller sets the target afterwards.
    ZKSimpleButton* createSimpleButton(const char* path, eng::Menu* menu, const eng::Vec2& position,
                                       const eng::Vec2& anchor);
    /// A number label on `charMap` (start character '0'), showing 0, added to `parent`.
    ZKAtlasNumber* createAtlasNumber(const char* charMap, float cellWidth, float cellHeight, eng::Node* parent,
                                     EAtlasType type, const eng::Vec2& position, const eng::Vec2& anchor);

private:
    friend class SingletonTemplate<UIFactory>;
    UIFactory() = default;
};
