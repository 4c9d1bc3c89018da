// Effects: sprite sheets (flame and star columns), particle files and particle textures.
#pragma once

#include "Asset.h"
#include "Canvas.h"

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

/// Draws frame `index` of a sheet into the box (x, y, w, h) of the texture.
using FrameFn = std::function<void(cairo_t*, int index, double x, double y, double w, double h)>;

/// A sprite sheet: the .plist and its texture (same name, ".png"); frames named by
/// `names`, each w × h, laid out left to right in rows of `columns`.
std::vector<Asset> spriteSheet(std::string plistPath, std::vector<std::string> names, int w, int h,
                               int columns, FrameFn draw);

/// One flame frame of 15 (a fire column that flares up and dies down).
void drawFlameFrame(cairo_t* cr, int index, double x, double y, double w, double h);
/// One frame of 5 of the star column of amazing mode.
void drawStarlightFrame(cairo_t* cr, int index, double x, double y, double w, double h);

/// The emitter settings written to a particle file (units in docs/asset-formats.md).
struct ParticleSpec {
  int maxParticles = 100;
  double duration = -1;
  double angle = 90, angleVariance = 20;
  double speed = 200, speedVariance = 40;
  double life = 1.5, lifeVariance = 0.3;
  double startSize = 30, startSizeVariance = 8, finishSize = 10, finishSizeVariance = 4;
  Rgba startColour{1, 1, 1, 1}, startVariance{0, 0, 0, 0};
  Rgba finishColour{1, 1, 1, 0}, finishVariance{0, 0, 0, 0};
  double spreadX = 0, spreadY = 0;
  double gravityX = 0, gravityY = 0;
  double radialAccel = 0, tangentialAccel = 0;
  double rotationStart = 0, rotationStartVariance = 0, rotationEnd = 0, rotationEndVariance = 0;
  bool additive = false;
  std::string texture;  // file name beside the .plist
};

Asset particleFile(std::string path, const ParticleSpec& spec);

/// Soft round particle texture (white, for tinting), a coin and a four-point star.
void drawSoftBlob(Canvas& c);
void drawParticleCoin(Canvas& c);
void drawParticleStar(Canvas& c);

}  // namespace assetgen
