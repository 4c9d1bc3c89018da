// The backend's GL objects: made, forgotten with a lost context, deleted; textures uploaded
// from their pictures.
#include "engine/render/GlesDevice.h"

#include "engine/base/Log.h"
#include "engine/render/Texture.h"

#include <algorithm>

namespace eng {
namespace {

GLuint newTexture()
{
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // Pictures of any size are drawn (no mipmaps, clamped edges: what GLES 2 allows for them)
    // and filtered linearly, since a phone's surface rarely is the design size.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return name;
}

} // namespace

bool GlesDevice::createObjects()
{
    if (!program.build()) return false;
    glGenBuffers(1, &vertexBuffer);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
    white = newTexture();
    const uint8_t pixel[4] = {255, 255, 255, 255};
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    boundTexture = white;
    return true;
}

void GlesDevice::forgetObjects()
{
    program = GlesProgram();
    vertexBuffer = 0;
    white = 0;
    for (auto& [texture, entry] : textures) lostTextures.push_back(texture);
    textures.clear();
    batch.clear();
    batchSource = nullptr;
    batchTexture = 0;
    boundTexture = 0;
    boundBlend = -1;
}

void GlesDevice::destroyObjects()
{
    for (auto& [texture, entry] : textures) {
        if (entry.name) glDeleteTextures(1, &entry.name);
    }
    textures.clear();
    if (white) glDeleteTextures(1, &white);
    if (vertexBuffer) glDeleteBuffers(1, &vertexBuffer);
    program.destroy();
    white = vertexBuffer = 0;
}

GLuint GlesDevice::deviceTextureFor(const Texture& texture, size_t& uploads)
{
    auto found = textures.find(&texture);
    if (found != textures.end() && found->second.version == texture.version()) return found->second.name;
    DeviceTexture& entry = found != textures.end() ? found->second : textures[&texture];
    upload(texture, entry);
    ++uploads;
    return entry.name;
}

void GlesDevice::upload(const Texture& texture, DeviceTexture& entry)
{
    entry.version = texture.version();
    const int width = texture.pixelWidth(), height = texture.pixelHeight();
    if (width > maxTextureSize || height > maxTextureSize) {
        logMessage(LogLevel::Error, "gles: \"%s\" (%d x %d) is larger than this device's textures (%d) and is not drawn",
                   texture.name().c_str(), width, height, maxTextureSize);
        if (entry.name) glDeleteTextures(1, &entry.name);
        entry.name = 0;
        return;
    }
    const Image& image = texture.image();
    if (image.empty()) {
        if (entry.name) glDeleteTextures(1, &entry.name);
        entry.name = 0;
        return;
    }
    if (!entry.name) {
        entry.name = newTexture();
    } else {
        glBindTexture(GL_TEXTURE_2D, entry.name);
    }
    boundTexture = entry.name;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    texture.releasePixels(); // the device's copy is what is drawn from now on
}

void GlesDevice::forgetTexture(const Texture& texture)
{
    auto found = textures.find(&texture);
    if (found != textures.end()) {
        if (found->second.name) glDeleteTextures(1, &found->second.name);
        if (boundTexture == found->second.name) boundTexture = 0;
        textures.erase(found);
    }
    lostTextures.erase(std::remove(lostTextures.begin(), lostTextures.end(), &texture), lostTextures.end());
}

} // namespace eng
