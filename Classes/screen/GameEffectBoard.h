// The pieces shared by the celebration boards of the effects queue: a board is an empty
// node holding a turning shadow behind a picture, with number labels on the game's digit
// map. Big win, free-spin win and level up are all built from these.
#pragma once

#include "widgets/UIFactory.h"

#include "engine/base/Geometry.h"

namespace eng {
class Node;
} // namespace eng

class ZKAtlasNumber;

namespace GameEffectBoard {

/// Where every dimmed effect pops in, how it grows there and how it leaves upwards.
inline const eng::Vec2 kScreenCentre{568.f, 320.f};
inline const eng::Vec2 kFlyAway{0.f, 1000.f};
constexpr float kPopInSeconds = 0.1f;
constexpr float kFlyAwaySeconds = 0.2f;

/// Where the win of a board sits: below its picture (and the stars along its lower edge),
/// large, so the amount is what the eye finds first.
inline const eng::Vec2 kWinNumberPos{0.f, -172.f};
constexpr float kWinNumberScale = 2.4f;

/// A hidden, empty board added to `parent` (which owns it), holding "effect/img_shadow.png"
/// under `shadowTag` and `picture` under `pictureTag`.
eng::Node* create(eng::Node* parent, int shadowTag, const char* picture, int pictureTag);
/// A label on "main/number.png" (20 x 25 cells from '0') added to `board` under `tag`.
ZKAtlasNumber* addNumber(eng::Node* board, EAtlasType type, int tag, const eng::Vec2& position,
                         const eng::Vec2& anchor = eng::Vec2(0.5f, 0.5f));
/// A board with a thousands-grouped win label under `numberTag` below the picture.
eng::Node* createWinBoard(eng::Node* parent, int shadowTag, const char* picture, int pictureTag, int numberTag);
/// Shows `node` at the screen centre at a fifth of its size with its actions stopped: the
/// start of every pop-in (a scale to 1 over kPopInSeconds).
void placeForPopIn(eng::Node* node);
/// The shadow under `shadowTag` drops what it was doing and turns 3600 degrees over 10 s.
void spinShadow(eng::Node* board, int shadowTag);
/// The label under `tag` shows exactly `value`.
void showValue(eng::Node* board, int tag, double value);
/// The label under `tag` shows 0 and rolls to `target` over 2 s.
void rollFromZero(eng::Node* board, int tag, double target);

} // namespace GameEffectBoard
