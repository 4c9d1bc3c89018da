// Fuzz target: XML property lists, with the sprite-sheet and particle readers on top.
#include "engine/render/Plist.h"
#include "engine/render/SpriteSheet.h"
#include "engine/scene/ParticleConfig.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    eng::PlistValue root;
    if (!eng::parsePlist(std::string_view(reinterpret_cast<const char*>(data), size), root)) return 0;
    eng::SpriteSheet sheet;
    eng::readSpriteSheet(root, sheet);
    eng::ParticleConfig particles;
    eng::readParticleConfig(root, particles);
    return 0;
}
