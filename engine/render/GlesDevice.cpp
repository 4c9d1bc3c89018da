// The backend's GL objects: made, forgotten with a lost context, deleted; textures uploaded
// from their pictures into atlas pages or textures of their own.
#include "engine/render/GlesDevice.h"

#include "engine/base/Log.h"
#include "engine/render/Texture.h"

#include <algorithm>

namespace eng {
namespace {

void placeInAtlas(GlesDevice::DeviceTexture& entry, const AtlasSlot& slot)
{
    constexpr float kPage = static_cast<float>(GlesAtlas::kPageSide);
    entry.name = slot.page;
    entry.inAtlas = true;
    entry.slot = slot;
    entry.u0 = static_cast<float>(slot.x) / kPage;
    entry.v0 = static_cast<float>(slot.y) / kPage;
    entry.du = entry.dv = 1.f / kPage;
}

} // namespace

bool GlesDevice::createObjects()
{
    if (!program.build()) return false;
    glGenBuffers(1, &vertexBuffer);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
    // Coloured triangles sample the middle of a white pixel in the first page, so they join
    // the batches of the pictures beside them.
    placeInAtlas(white, atlas.insert(Image::filled(1, 1, Color4B(255, 255, 255, 255))));
    white.u0 += 0.5f * white.du;
    white.v0 += 0.5f * white.dv;
    boundTexture = 0;
    return true;
}

void GlesDevice::forgetObjects()
{
    program = GlesProgram();
    vertexBuffer = 0;
    atlas.forget();
    white = DeviceTexture();
    for (auto& [texture, entry] : textures) lostTextures.push_back(texture);
    textures.clear();
    batch.clear();
    batchTexture = 0;
    boundTexture = 0;
    boundBlend = -1;
}

void GlesDevice::destroyObjects()
{
    for (auto& [texture, entry] : textures) {
        if (entry.name && !entry.inAtlas) glDeleteTextures(1, &entry.name);
    }
    textures.clear();
    atlas.destroy();
    white = DeviceTexture();
    if (vertexBuffer) glDeleteBuffers(1, &vertexBuffer);
    vertexBuffer = 0;
    program.destroy();
}

bool GlesDevice::isUploaded(const Texture& texture) const
{
    auto found = textures.find(&texture);
    return found != textures.end() && found->second.version == texture.version();
}

const GlesDevice::DeviceTexture* GlesDevice::deviceTextureFor(const Texture& texture, size_t& uploads)
{
    auto found = textures.find(&texture);
    if (found == textures.end() || found->second.version != texture.version()) {
        DeviceTexture& entry = found != textures.end() ? found->second : textures[&texture];
        upload(texture, entry);
        ++uploads;
        return entry.name ? &entry : nullptr;
    }
    return found->second.name ? &found->second : nullptr;
}

void GlesDevice::release(DeviceTexture& entry)
{
    if (entry.inAtlas) {
        atlas.release(entry.slot);
    } else if (entry.name) {
        glDeleteTextures(1, &entry.name);
    }
    if (boundTexture == entry.name) boundTexture = 0;
    const unsigned version = entry.version;
    entry = DeviceTexture();
    entry.version = version;
}

void GlesDevice::upload(const Texture& texture, DeviceTexture& entry)
{
    release(entry);
    entry.version = texture.version();
    const int width = texture.pixelWidth(), height = texture.pixelHeight();
    if (width > maxTextureSize || height > maxTextureSize) {
        logMessage(LogLevel::Error, "gles: \"%s\" (%d x %d) is larger than this device's textures (%d) and is not drawn",
                   texture.name().c_str(), width, height, maxTextureSize);
        return;
    }
    const Image& image = texture.image();
    if (image.empty()) return;
    // A picture that changes (a label's text) is redrawn in place in a texture of its own;
    // one that has never changed shares a page.
    if (GlesAtlas::fits(width, height) && texture.version() == 0) {
        placeInAtlas(entry, atlas.insert(image));
        boundTexture = entry.name;
    } else {
        entry.name = makeTextureName();
        boundTexture = entry.name;
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image.rgba.data());
        entry.du = 1.f / static_cast<float>(image.width);
        entry.dv = 1.f / static_cast<float>(image.height);
    }
    texture.releasePixels(); // the device's copy is what is drawn from now on
}

void GlesDevice::forgetTexture(const Texture& texture)
{
    auto found = textures.find(&texture);
    if (found != textures.end()) {
        release(found->second);
        textures.erase(found);
    }
    lostTextures.erase(std::remove(lostTextures.begin(), lostTextures.end(), &texture), lostTextures.end());
}

} // namespace eng
