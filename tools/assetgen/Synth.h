// Synth: a small additive synthesiser for the game's sound effects and looping music, and the
// MP3 writer (LAME) for its output.
#pragma once

#include "Asset.h"

#include <string>
#include <vector>

namespace assetgen {

inline constexpr int kSampleRate = 44100;

enum class Wave { Sine, Triangle, Square, Saw, Bell };

/// Mono float samples; notes that run past the end wrap to the start when `looping`.
class SampleBuffer {
 public:
  SampleBuffer(double seconds, bool looping);
  /// A tone gliding from f0 to f1 Hz with an attack and an exponential decay (per second).
  void tone(double start, double length, double f0, double f1, Wave wave, double volume,
            double attack = 0.005, double decay = 3.0);
  /// Filtered noise (one-pole low-pass at `cutoff` Hz) with the same envelope.
  void noise(double start, double length, double volume, double cutoff, double attack = 0.002,
             double decay = 8.0, unsigned seed = 1);
  /// Scales to the peak and fades the last milliseconds of a one-shot effect.
  void finish(double peak);
  const std::vector<float>& samples() const { return samples_; }
  double seconds() const { return static_cast<double>(samples_.size()) / kSampleRate; }

 private:
  void add(long index, double value);
  std::vector<float> samples_;
  bool looping_;
};

/// Encodes mono samples to an MP3 file at `kbps` with the LAME gapless header.
void writeMp3(const std::vector<float>& samples, int kbps, const std::filesystem::path& file);

/// The kinds of sound effect the game needs.
enum class Sfx {
  Click, Pop, Coin, CoinShower, Chime, Fanfare, BigFanfare, Fail, Whoosh, Thud, Zap, Hit, Roar,
  Sparkle, Tick, Reel, Sweep, Spin, Fire, Lamp, Dialog
};

struct SfxSpec {
  Sfx kind;
  double pitch = 1.0;  // multiplies every frequency
};

/// A looping tune: tempo, key and mood, a whole number of bars.
struct MusicSpec {
  double bpm = 120;
  double root = 220;    // Hz of the tonic
  bool minor = false;
  int bars = 4;
  int style = 0;        // 0 calm, 1 lively, 2 tense, 3 playful
  unsigned seed = 1;
};

Asset soundEffect(std::string path, SfxSpec spec);
Asset music(std::string path, MusicSpec spec);

}  // namespace assetgen
