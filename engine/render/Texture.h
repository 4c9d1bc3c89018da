// A picture ready to draw: the decoded pixels plus, per renderer, a device copy made on
// first use. Keeping the pixels is what lets every texture come back after the drawing
// context is lost. Renderers watch for destruction through TextureObserver so a device
// copy never outlives its texture. A texture loaded from a file knows its size from the
// file's header at once while its pixels may still be decoding on a worker; they are
// waited for the first time anything asks for them (in practice: the first draw).
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Image.h"

#include <memory>
#include <string>

namespace eng {

class PendingPicture;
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
    /// A new texture of `width` × `height` pixels (its file's header) whose pixels `pending`
    /// is decoding. Pixels that turn out undecodable or of another size leave the texture
    /// empty, with a warning. The caller owns the one reference it is born with.
    static Texture* createDecoding(int width, int height, std::shared_ptr<PendingPicture> pending, std::string name);

    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    /// Size in design points (one pixel is one point).
    Size contentSize() const { return Size(float(width_), float(height_)); }
    /// The pixels, waited for if they are still decoding.
    const Image& image() const;
    /// True when every pixel is fully opaque (worked out whenever the pixels are set), so
    /// the picture can be copied over what is below it instead of blended.
    bool isOpaque() const;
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
    /// Takes the decoded pixels over from pending_.
    void settle() const;

    // The pixels are set once from a pending decode when first asked for, hence mutable.
    mutable Image image_;
    mutable bool opaque_ = false;
    mutable std::shared_ptr<PendingPicture> pending_;
    int width_ = 0;
    int height_ = 0;
    std::string name_;
    unsigned version_ = 0;
};

} // namespace eng
