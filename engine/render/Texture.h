// A picture ready to draw: the decoded pixels plus, per renderer, a device copy made on
// first use. Keeping the pixels is what lets every texture come back after the drawing
// context is lost. Renderers watch for destruction through TextureObserver so a device
// copy never outlives its texture.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Image.h"

#include <string>

namespace eng {

class Texture;

/// Told when a texture dies, so device copies can be freed with it.
class TextureObserver {
public:
    virtual void onTextureDestroyed(const Texture& texture) = 0;

protected:
    ~TextureObserver() = default;
};

class Texture : public Ref {
public:
    /// A new texture owning `image`; the caller owns the one reference it is born with.
    static Texture* create(Image image, std::string name = {});

    int pixelWidth() const { return image_.width; }
    int pixelHeight() const { return image_.height; }
    /// Size in design points (one pixel is one point).
    Size contentSize() const { return Size(float(image_.width), float(image_.height)); }
    const Image& image() const { return image_; }
    /// True when every pixel is fully opaque (worked out whenever the pixels are set), so
    /// the picture can be copied over what is below it instead of blended.
    bool isOpaque() const { return opaque_; }
    /// The file the texture was loaded from, or a label's description.
    const std::string& name() const { return name_; }
    /// Bumped whenever the pixels change, so renderers upload again.
    unsigned version() const { return version_; }
    /// Replaces the pixels (labels redraw their text into the same texture).
    void replaceImage(Image image);

    static void addObserver(TextureObserver* observer);
    static void removeObserver(TextureObserver* observer);

protected:
    ~Texture() override;

private:
    Texture(Image image, std::string name);

    Image image_;
    std::string name_;
    unsigned version_ = 0;
    bool opaque_ = false;
};

} // namespace eng
