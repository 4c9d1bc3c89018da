// A picture ready to draw: the decoded pixels plus, per renderer, a device copy made on
// first use. Renderers watch for destruction through TextureObserver so a device copy never
// outlives its texture. A texture loaded from a file knows its size from the file's header
// at once while its pixels may still be decoding on a worker; they are waited for the first
// time anything asks for them (in practice: the first draw).
//
// Each picture is held once: a renderer that has made its device copy lets the decoded
// pixels go (releasePixels), and a texture that has a source (its file, a label's text)
// draws them again from it whenever they are asked for later: a second renderer's upload,
// a drawing context that was lost. A texture made from pixels alone keeps them. Pixels no
// renderer takes for a while (a picture of a view built hidden) are let go as well, and
// its first draw draws them again (a file's decode: 1-3 ms for a whole-screen picture).
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Image.h"

#include <cstdint>
#include <functional>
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

/// Draws a texture's pixels again after they were let go; false when it cannot (the file
/// went away), which leaves the texture empty.
using PictureSource = std::function<bool(Image& out)>;

class Texture : public Ref {
public:
    /// A new texture owning `image`, drawn again from `source` once let go (without one it
    /// keeps its pixels); the caller owns the one reference it is born with.
    static Texture* create(Image image, std::string name = {}, PictureSource source = {});
    /// A new texture of `width` × `height` pixels (its file's header) whose pixels `pending`
    /// is decoding and that `source` draws again. Pixels that turn out undecodable or of
    /// another size leave the texture empty, with a warning. The caller owns the one
    /// reference it is born with.
    static Texture* createDecoding(int width, int height, std::shared_ptr<PendingPicture> pending, std::string name,
                                   PictureSource source = {});

    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    /// Size in design points (one pixel is one point).
    Size contentSize() const { return Size(float(width_), float(height_)); }
    /// The pixels, waited for if they are still decoding, drawn again from the source if
    /// they were let go.
    const Image& image() const;
    /// True when there is nothing to draw: no pixels could be had (waits for a decode, never
    /// draws let-go pixels again).
    bool empty() const;
    /// A renderer holds its own copy now: the decoded pixels are freed when the texture can
    /// draw them again from its source, kept otherwise.
    void releasePixels() const;
    /// True while the decoded pixels are in memory (or still decoding).
    bool holdsPixels() const { return pending_ || !image_.empty(); }

    /// Frames that the pixels of a texture with a source wait for a renderer to take them.
    static constexpr uint64_t kUnclaimedFrames = 120;
    /// Called once a frame: lets go of the pixels that a texture with a source got (decoded,
    /// drawn again, a label's new text) kUnclaimedFrames frames ago or more and that no
    /// renderer took since; a picture still decoding is left to finish.
    static void letGoUnclaimedPixels();
    /// True when every pixel is fully opaque (worked out whenever the pixels are set), so
    /// the picture can be copied over what is below it instead of blended.
    bool isOpaque() const;
    /// The file the texture was loaded from, or a label's description.
    const std::string& name() const { return name_; }
    /// Bumped whenever the pixels change, so renderers upload again.
    unsigned version() const { return version_; }
    /// Replaces the pixels and the source that draws them again (labels redraw their text
    /// into the same texture).
    void replaceImage(Image image, PictureSource source = {});

    static void addObserver(TextureObserver* observer);
    static void removeObserver(TextureObserver* observer);

protected:
    ~Texture() override;

private:
    Texture(Image image, std::string name, PictureSource source);
    /// Takes the decoded pixels over from pending_.
    void settle() const;
    /// Draws the let-go pixels again from source_.
    void redraw() const;
    /// Frees the pixels where the source can draw them again.
    void dropPixels() const;
    /// Starts or stops the wait for a renderer to take the pixels (see letGoUnclaimedPixels).
    void awaitClaim() const;
    void stopAwaitingClaim() const;

    // The pixels are a cache of the picture: set from a pending decode when first asked
    // for, let go once a renderer holds them, drawn again from the source; hence mutable.
    mutable Image image_;
    mutable bool opaque_ = false;
    mutable bool released_ = false;
    mutable bool awaitingClaim_ = false;
    mutable uint64_t heldSinceFrame_ = 0;
    mutable std::shared_ptr<PendingPicture> pending_;
    PictureSource source_;
    int width_ = 0;
    int height_ = 0;
    std::string name_;
    unsigned version_ = 0;
};

} // namespace eng
