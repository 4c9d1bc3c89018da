// Theme: palettes of the UI and of the five levels.
#include "Theme.h"

#include <algorithm>

namespace assetgen {

// Supplies the colours and text styles that drawing code asks for by tone, level or size. The
// styles build on each other: toneStyle starts from captionStyle and recolours it with shades of
// toneColour. The level palettes live in one static table that levelTheme hands out by reference,
// while colours and styles are returned as fresh values.
Rgba toneColour(Tone tone) {
  switch (tone) {
    case Tone::Green: return hex(0x2fb344);
    case Tone::Red: return hex(0xd8322e);
    case Tone::Blue: return hex(0x2a7de1);
    case Tone::Gold: return hex(0xf0a818);
    case Tone::Purple: return hex(0x8c3fd0);
    case Tone::Orange: return hex(0xf06a1a);
    case Tone::Teal: return hex(0x18a8a0);
    case Tone::Grey: return hex(0x7a7f8c);
  }
  return hex(0x808080);
}

// The themed symbols are drawn as the shapes of their names in slot/SymbolNames.h (cherry,
// bell, lemon, grapes on level 1 ...): a new shape here wants its name there.
const LevelTheme& levelTheme(int level) {
  // Built on the first call and kept until the program ends, so returned references stay valid.
  // Values follow the field order of LevelTheme; the first five share a type, so a swap would
  // compile.
  static const LevelTheme themes[5] = {
      {hex(0x8a1030), hex(0x2a0418), hex(0xffc830), hex(0x5a1030), hex(0xffa040),
       {Shape::Cherry, Shape::Bell, Shape::Lemon, Shape::Grapes},
       {hex(0xe0202c), hex(0xf4c020), hex(0xf4e030), hex(0x8a38c8)}},
      {hex(0x1c3c88), hex(0x08102e), hex(0x9ad0ff), hex(0x1c2c60), hex(0x60b0ff),
       {Shape::Sword, Shape::Shield, Shape::Crown, Shape::Gem},
       {hex(0xc8d8e8), hex(0x3070d0), hex(0xf0c030), hex(0x30c0e0)}},
      {hex(0x0f6a62), hex(0x03221e), hex(0xf4d27a), hex(0x0c3a36), hex(0x60f0c0),
       {Shape::Chest, Shape::Coin, Shape::Clover, Shape::Star},
       {hex(0x9a5a2a), hex(0xf0b820), hex(0x30b040), hex(0xf8e040)}},
      {hex(0x5a1a70), hex(0x1a0620), hex(0xff8a30), hex(0x3a0c48), hex(0xff6020),
       {Shape::Bolt, Shape::Heart, Shape::Moon, Shape::Gem},
       {hex(0xffd020), hex(0xe02040), hex(0xc0c8f0), hex(0xb040f0)}},
      {hex(0x0a5c9c), hex(0x021c38), hex(0x7ff0ff), hex(0x08304c), hex(0x40e0ff),
       {Shape::Drop, Shape::Star, Shape::Gem, Shape::Heart},
       {hex(0x30a8f0), hex(0xf89040), hex(0x40e0a0), hex(0xf05090)}},
  };
  // Levels outside 1 to 5 take the nearest theme: 0 gets that of 1, 9 that of 5.
  if (level < 1) level = 1;
  if (level > 5) level = 5;
  return themes[level - 1];
}

// The outline grows with the text, 4 wide at size 48, but stays at 1.5 for sizes under 18.
TextStyle captionStyle(double size) {
  TextStyle s;
  s.size = size;
  s.outlineWidth = std::max(1.5, size / 12);
  return s;
}

TextStyle toneStyle(double size, Tone tone) {
  TextStyle s = captionStyle(size);
  const Rgba c = toneColour(tone);
  s.top = c.lighter(0.75);
  s.bottom = c;
  s.outline = c.darker(0.7);
  return s;
}

}  // namespace assetgen
