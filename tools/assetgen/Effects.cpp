// Effects: flame and star sheets, particle files and their textures.
#include "Effects.h"

#include "Plist.h"
#include "Random.h"
#include "Shapes.h"

#include <cmath>

namespace assetgen {

// Builds assets whose write callbacks make the files later, together with the painters that fill
// sheet cells and particle textures. spriteSheet works out the grid once and its two writers copy
// those numbers, so the rectangles in the plist and the cells in the texture agree. particleFile
// copies its settings in the same way. The frame painters get their variation from the frame index
// and from seeded random numbers, so a frame comes out the same on each run and does not depend on
// which frame was drawn before it.
std::vector<Asset> spriteSheet(std::string plistPath, std::vector<std::string> names, int w, int h,
                               int columns, FrameFn draw) {
  const int count = static_cast<int>(names.size());
  // Rounds up so that a part-filled last row still gets space: 15 frames in 8 columns give (15 +
  // 7) / 8 = 2 rows. The column count must not be zero.
  const int rows = (count + columns - 1) / columns;
  const int texW = columns * w, texH = rows * h;
  // Drops the six characters of ".plist" without checking them, so callers must pass a path with
  // that ending.
  const std::string pngPath = plistPath.substr(0, plistPath.size() - 6) + ".png";
  const std::string textureName = std::filesystem::path(pngPath).filename().string();

  Asset plist{plistPath, AssetKind::Sheet, texW, texH, nullptr};
  plist.write = [=](const std::filesystem::path& file) {
    PlistWriter p;
    p.beginDict();
    p.beginDict("frames");
    for (int i = 0; i < count; ++i) {
      p.beginDict(names[i]);
      // Cells fill left to right, then down. With 150 × 300 cells in 8 columns, frame 9 lands in
      // column 1 of row 1, at (150, 300).
      p.string("frame", plistRect((i % columns) * w, (i / columns) * h, w, h));
      p.string("offset", "{0,0}");
      p.boolean("rotated", false);
      p.string("sourceSize", plistPair(w, h));
      p.endDict();
    }
    p.endDict();
    p.beginDict("metadata");
    p.integer("format", 2);
    p.string("size", plistPair(texW, texH));
    p.string("textureFileName", textureName);
    p.endDict();
    p.endDict();
    p.save(file.string());
  };
  Asset png{pngPath, AssetKind::Png, texW, texH, nullptr};
  png.write = [=](const std::filesystem::path& file) {
    Canvas c(texW, texH);
    for (int i = 0; i < count; ++i) {
      cairo_save(c.cr());
      // The clip keeps a frame out of its neighbours: a star may be centred 10 px from the cell
      // edge with a radius of up to 16.8. Clips can only shrink, hence the save and restore around
      // each frame.
      cairo_rectangle(c.cr(), (i % columns) * w, (i / columns) * h, w, h);
      cairo_clip(c.cr());
      draw(c.cr(), i, (i % columns) * w, (i / columns) * h, w, h);
      cairo_restore(c.cr());
    }
    c.writePng(file);
  };
  return {plist, png};
}

void drawFlameFrame(cairo_t* cr, int index, double x, double y, double w, double h) {
  // Flare up over the first third, burn, then die down; tongues sway with the frame.
  const double t = index / 14.0;
  // Index 0 gives 0, index 2 about 0.48, indices 5 to 9 the full 1, and index 14 gives 0 again.
  // The curve fits exactly 15 frames.
  const double strength = t < 0.3 ? t / 0.3 : (t > 0.7 ? (1 - t) / 0.3 : 1.0);
  const double height = h * (0.35 + 0.6 * strength);
  // The same seed in every frame gives each tongue the same phase, width and relative height
  // throughout, so the flame moves smoothly. Adding or reordering rnd calls in the loop changes
  // all the later tongues.
  Random rnd(91);
  for (int k = 0; k < 9; ++k) {
    const double phase = rnd.range(0, 2 * M_PI);
    const double cx = x + w / 2 + std::sin(phase + index * 0.9) * w * 0.16;
    const double r = w * rnd.range(0.18, 0.34) * (0.6 + 0.4 * strength);
    const double top = y + h - height * rnd.range(0.6, 1.0);
    cairo_save(cr);
    cairo_move_to(cr, cx, top);
    cairo_curve_to(cr, cx + r, top + (y + h - top) * 0.45, cx + r, y + h - r * 0.4, cx, y + h - 2);
    cairo_curve_to(cr, cx - r, y + h - r * 0.4, cx - r, top + (y + h - top) * 0.45, cx, top);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, y + h);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.2, 0, 0);
    // The added 0.1 keeps the tongues faintly visible when strength is 0, in the first and last
    // frames.
    cairo_pattern_add_color_stop_rgba(p, 0.35, 1, 0.45, 0.05, 0.55 * strength + 0.1);
    cairo_pattern_add_color_stop_rgba(p, 0.8, 1, 0.85, 0.3, 0.8 * strength + 0.1);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 0.7, 0.9 * strength);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this gives up just the one made here.
    cairo_pattern_destroy(p);
    cairo_restore(cr);
  }
}

void drawStarlightFrame(cairo_t* cr, int index, double x, double y, double w, double h) {
  // The pulse repeats after five frames, so frame 4 leads back into frame 0. It starts at 0.5,
  // peaks near 0.98 at index 1 and drops to about 0.02 at index 4.
  const double pulse = 0.5 + 0.5 * std::sin(index * 2 * M_PI / 5);
  cairo_pattern_t* beam = cairo_pattern_create_linear(x, 0, x + w, 0);
  cairo_pattern_add_color_stop_rgba(beam, 0, 1, 0.95, 0.5, 0);
  cairo_pattern_add_color_stop_rgba(beam, 0.5, 1, 0.95, 0.6, 0.35 + 0.3 * pulse);
  cairo_pattern_add_color_stop_rgba(beam, 1, 1, 0.95, 0.5, 0);
  cairo_set_source(cr, beam);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
  cairo_pattern_destroy(beam);
  // Seeding by frame scatters the stars anew in each one, which makes them twinkle, where the
  // flame keeps one seed to stay continuous.
  Random rnd(300 + index);
  for (int k = 0; k < 14; ++k) {
    const double sx = x + w / 2 + rnd.range(-w * 0.35, w * 0.35);
    const double sy = y + rnd.range(10, h - 10);
    const double r = rnd.range(5, 14) * (0.6 + 0.6 * pulse);
    starPath(cr, sx, sy, r, 0.25, 4, rnd.range(0, 0.8));
    setColour(cr, hex(0xffffff, rnd.range(0.6, 1.0)));
    cairo_fill(cr);
  }
}

Asset particleFile(std::string path, const ParticleSpec& s) {
  Asset a{std::move(path), AssetKind::Particle, 0, 0, nullptr};
  a.write = [s](const std::filesystem::path& file) {
    PlistWriter p;
    p.beginDict();
    p.integer("maxParticles", s.maxParticles);
    p.real("duration", s.duration);
    p.integer("emitterType", 0);
    p.real("angle", s.angle);
    p.real("angleVariance", s.angleVariance);
    p.real("speed", s.speed);
    p.real("speedVariance", s.speedVariance);
    p.real("particleLifespan", s.life);
    p.real("particleLifespanVariance", s.lifeVariance);
    p.real("startParticleSize", s.startSize);
    p.real("startParticleSizeVariance", s.startSizeVariance);
    p.real("finishParticleSize", s.finishSize);
    p.real("finishParticleSizeVariance", s.finishSizeVariance);
    const char* channels[4] = {"Red", "Green", "Blue", "Alpha"};
    auto colour = [&](const std::string& prefix, const Rgba& c) {
      const double v[4] = {c.r, c.g, c.b, c.a};
      // Joins prefix and channel into keys such as "startColorRed"; the order of v must match
      // channels.
      for (int i = 0; i < 4; ++i) p.real(prefix + channels[i], v[i]);
    };
    colour("startColor", s.startColour);
    colour("startColorVariance", s.startVariance);
    colour("finishColor", s.finishColour);
    colour("finishColorVariance", s.finishVariance);
    p.real("sourcePositionx", 0);
    p.real("sourcePositiony", 0);
    p.real("sourcePositionVariancex", s.spreadX);
    p.real("sourcePositionVariancey", s.spreadY);
    p.real("gravityx", s.gravityX);
    p.real("gravityy", s.gravityY);
    p.real("radialAcceleration", s.radialAccel);
    p.real("radialAccelVariance", 0);
    p.real("tangentialAcceleration", s.tangentialAccel);
    p.real("tangentialAccelVariance", 0);
    p.real("rotationStart", s.rotationStart);
    p.real("rotationStartVariance", s.rotationStartVariance);
    p.real("rotationEnd", s.rotationEnd);
    p.real("rotationEndVariance", s.rotationEndVariance);
    p.integer("blendFuncSource", 770);
    // The additive flag changes the destination factor alone; the source factor is the same either
    // way.
    p.integer("blendFuncDestination", s.additive ? 1 : 771);
    p.string("textureFileName", s.texture);
    p.endDict();
    p.save(file.string());
  };
  return a;
}

void drawSoftBlob(Canvas& c) {
  const double s = c.width();
  setRadialGradient(c.cr(), s / 2, s / 2, s / 2, hex(0xffffff, 1), hex(0xffffff, 0));
  cairo_paint(c.cr());
  // A warm core of half the radius goes over the white falloff. Both use the width alone, so the
  // canvas should be square.
  setRadialGradient(c.cr(), s / 2, s / 2, s / 4, hex(0xfff8d0, 0.9), hex(0xfff8d0, 0));
  cairo_paint(c.cr());
}

void drawParticleCoin(Canvas& c) {
  const double s = c.width();
  drawShape(c.cr(), Shape::Coin, s / 2, s / 2, s - 2, hex(0xf0b020));
}

void drawParticleStar(Canvas& c) {
  const double s = c.width();
  setRadialGradient(c.cr(), s / 2, s / 2, s / 2, hex(0xffffff, 0.7), hex(0xffffff, 0));
  cairo_paint(c.cr());
  starPath(c.cr(), s / 2, s / 2, s / 2 - 1, 0.22, 4);
  setColour(c.cr(), hex(0xffffff));
  cairo_fill(c.cr());
}

}  // namespace assetgen
