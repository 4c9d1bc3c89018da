// Texture lifetime and the observer list that frees device copies.
#include "engine/render/Texture.h"

#include <algorithm>
#include <vector>

namespace eng {
namespace {

std::vector<TextureObserver*>& observers()
{
    // Never destroyed: caches release their textures during static destruction.
    static auto* list = new std::vector<TextureObserver*>();
    return *list;
}

} // namespace

Texture* Texture::create(Image image, std::string name)
{
    return new Texture(std::move(image), std::move(name));
}

Texture::Texture(Image image, std::string name)
    : image_(std::move(image)), name_(std::move(name)), opaque_(image_.isOpaque())
{
}

Texture::~Texture()
{
    for (TextureObserver* observer : observers()) observer->onTextureDestroyed(*this);
}

void Texture::replaceImage(Image image)
{
    image_ = std::move(image);
    opaque_ = image_.isOpaque();
    ++version_;
}

void Texture::addObserver(TextureObserver* observer)
{
    observers().push_back(observer);
}

void Texture::removeObserver(TextureObserver* observer)
{
    auto& list = observers();
    list.erase(std::remove(list.begin(), list.end(), observer), list.end());
}

} // namespace eng
