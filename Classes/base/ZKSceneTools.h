// Scene helpers shared by the whole game. One half saves and loads single profile values
// in the settings store: every save is committed at once (or with the transaction it is
// part of), so a killed process loses nothing.
// The other half (bodies in ZKSceneToolsNodes.cpp) centres, hides, shows,
// destroys and enumerates nodes; hide, show and destroy take the engine's object-callback
// argument so that call-back actions can name them directly.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/store/SettingKey.h"

#include <vector>

namespace eng {
class Node;
class Ref;
} // namespace eng

class ZKSceneTools {
public:
    /// The position that centres `node` (anchored at (0, 0)) in the window.
    static eng::Vec2 getMidPos(eng::Node* node);
    /// Makes the node invisible; anything that is not a node is ignored.
    static void hide(eng::Ref* node);
    /// Makes the node visible; a sprite also becomes fully opaque.
    static void show(eng::Ref* node);
    /// Removes the node from its parent with clean-up.
    static void destroy(eng::Ref* node);
    /// Appends every descendant of `node` to `out`, depth first, each before its children.
    static void getAllChildren(eng::Node* node, std::vector<eng::Node*>& out);

    /// Writes an integer and flushes the store.
    static void saveInt(const eng::SettingKey& key, int value);
    /// Writes a float and flushes the store.
    static void saveFloat(const eng::SettingKey& key, float value);
    /// Writes a double and flushes the store (a stored float reads back as the same double).
    static void saveDouble(const eng::SettingKey& key, double value);
    /// The stored integer, 0 when the key is missing; a stored value beyond int's range
    /// reads as the nearest int.
    static int loadInt(const eng::SettingKey& key);
    /// The stored float, 0.0 when the key is missing; a stored value beyond float's range
    /// reads as the largest float of its sign.
    static float loadFloat(const eng::SettingKey& key);
    /// The stored number in double precision, 0.0 when the key is missing.
    static double loadDouble(const eng::SettingKey& key);

    // By a key's text. Inline, so a constant key's hash is worked out where it is named.
    static void saveInt(const char* key, int value) { saveInt(eng::SettingKey(key), value); }
    static void saveFloat(const char* key, float value) { saveFloat(eng::SettingKey(key), value); }
    static void saveDouble(const char* key, double value) { saveDouble(eng::SettingKey(key), value); }
    static int loadInt(const char* key) { return loadInt(eng::SettingKey(key)); }
    static float loadFloat(const char* key) { return loadFloat(eng::SettingKey(key)); }
    static double loadDouble(const char* key) { return loadDouble(eng::SettingKey(key)); }
};
