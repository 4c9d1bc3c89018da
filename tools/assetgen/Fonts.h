// Fonts: the two DejaVu faces (book and bold) loaded once through FreeType and shared as cairo
// font faces by every drawing thread (cairo serialises access to the underlying FT_Face).
#pragma once

#include <cairo.h>

#include <filesystem>

namespace assetgen {

/// Folder of the Debian fonts-dejavu-core files.
std::filesystem::path dejavuDir();
/// The shared cairo face of DejaVu Sans (bold or book); never null, owned by this module.
cairo_font_face_t* dejavuFace(bool bold);

}  // namespace assetgen
