// Sounds: the designs of the sound effects and the music generator.
#include "Random.h"
#include "Synth.h"

#include <cmath>

namespace assetgen {
namespace {

// Turns sound specifications into MP3 assets. soundEffect and music only pack a spec and a write
// callback into an Asset; the synthesis runs when that callback is called. The callback builds a
// SampleBuffer through designEffect or designMusic, levels it with finish and passes the samples
// to writeMp3. That order matters, because layers are summed without a limit and writeMp3 clamps
// whatever lies beyond ±1. Pitches come from a base frequency and equal-tempered steps, so 12
// steps above 220 Hz is 440 Hz.
double semitone(double base, int steps) { return base * std::pow(2.0, steps / 12.0); }

// Each case sizes a one-shot buffer in seconds and layers tones and noise in it. Sound placed past
// the end is dropped, so a longer note needs a longer buffer. The volumes set only the balance
// between layers, since finish rescales the sum afterwards.
SampleBuffer designEffect(const SfxSpec& s) {
  const double p = s.pitch;
  switch (s.kind) {
    case Sfx::Click: {
      SampleBuffer b(0.08, false);
      b.tone(0, 0.06, 1800 * p, 900 * p, Wave::Sine, 0.8, 0.001, 60);
      b.noise(0, 0.03, 0.3, 6000, 0.001, 120);
      return b;
    }
    case Sfx::Pop: {
      SampleBuffer b(0.2, false);
      b.tone(0, 0.18, 300 * p, 900 * p, Wave::Sine, 0.9, 0.002, 18);
      return b;
    }
    case Sfx::Coin: {
      SampleBuffer b(0.45, false);
      b.tone(0, 0.12, 1320 * p, 1320 * p, Wave::Square, 0.5, 0.002, 20);
      // Starts 0.05 s before the first note ends, so the two overlap; 1760 / 1320 is 4/3, a fourth
      // higher.
      b.tone(0.07, 0.35, 1760 * p, 1760 * p, Wave::Square, 0.5, 0.002, 9);
      return b;
    }
    case Sfx::CoinShower: {
      SampleBuffer b(1.4, false);
      Random rnd(7);
      for (int i = 0; i < 22; ++i) {
        // The jitter of up to 0.03 s is smaller than the 0.05 s spacing, so the grains keep their
        // order. The last one starts by 1.08 s and ends by 1.33 s, inside the 1.4 s buffer.
        const double t = i * 0.05 + rnd.range(0, 0.03);
        b.tone(t, 0.25, rnd.range(1500, 2600) * p, rnd.range(1500, 2600) * p, Wave::Bell, 0.35, 0.001, 14);
      }
      return b;
    }
    case Sfx::Chime: {
      SampleBuffer b(1.0, false);
      const int steps[4] = {0, 4, 7, 12};
      // A rising major arpeggio whose notes ring over each other. The last starts at 0.27 s and
      // ends at 0.97 s, just within the buffer.
      for (int i = 0; i < 4; ++i) b.tone(i * 0.09, 0.7, semitone(660 * p, steps[i]), semitone(660 * p, steps[i]), Wave::Bell, 0.5, 0.002, 5);
      return b;
    }
    case Sfx::Fanfare:
    case Sfx::BigFanfare: {
      const bool big = s.kind == Sfx::BigFanfare;
      SampleBuffer b(big ? 3.0 : 1.8, false);
      const int steps[6] = {0, 4, 7, 12, 7, 12};
      const double base = 392 * p;
      // The four notes start 0.14 s apart, so the held chord at 0.56 s lands exactly where a fifth
      // note would.
      for (int i = 0; i < 4; ++i) b.tone(i * 0.14, 0.3, semitone(base, steps[i]), semitone(base, steps[i]), Wave::Saw, 0.45, 0.01, 3);
      // The hold must fit behind the 0.56 s run-up: 0.56 + 2.2 = 2.76 s of 3.0 s, or 0.56 + 1.1 =
      // 1.66 s of 1.8 s.
      const double hold = big ? 2.2 : 1.1;
      for (int k : {0, 4, 7, 12}) b.tone(0.56, hold, semitone(base, k), semitone(base, k), Wave::Saw, 0.3, 0.02, 1.2);
      b.tone(0.56, hold, base / 2, base / 2, Wave::Triangle, 0.5, 0.02, 1.0);
      if (big) {
        Random rnd(3);
        for (int i = 0; i < 16; ++i) b.tone(0.6 + i * 0.13, 0.3, rnd.range(2000, 3200), rnd.range(2000, 3200), Wave::Bell, 0.18, 0.001, 12);
      }
      b.noise(0.56, 0.4, 0.25, 3000, 0.002, 6);
      return b;
    }
    case Sfx::Fail: {
      SampleBuffer b(1.3, false);
      const int steps[4] = {0, -1, -3, -6};
      // Only the last note is longer and glides, from step -6 to step -8: about 233 Hz down to 208
      // Hz at pitch 1. It ends at 1.26 s of 1.3 s.
      for (int i = 0; i < 4; ++i) b.tone(i * 0.22, i == 3 ? 0.6 : 0.24, semitone(330 * p, steps[i]), semitone(330 * p, steps[i] - (i == 3 ? 2 : 0)), Wave::Triangle, 0.6, 0.01, 2.5);
      return b;
    }
    case Sfx::Whoosh: {
      SampleBuffer b(0.6, false);
      // The long attack makes the noise swell instead of strike. The two layers take different
      // seeds so that they are not two filterings of one noise sequence.
      b.noise(0, 0.55, 0.8, 1200 * p, 0.25, 3, 11);
      b.noise(0, 0.55, 0.4, 4000 * p, 0.3, 4, 12);
      return b;
    }
    case Sfx::Thud: {
      SampleBuffer b(0.4, false);
      b.tone(0, 0.35, 160 * p, 50 * p, Wave::Sine, 1.0, 0.002, 9);
      b.noise(0, 0.08, 0.4, 800, 0.001, 40);
      return b;
    }
    case Sfx::Zap: {
      SampleBuffer b(0.5, false);
      b.tone(0, 0.45, 1600 * p, 200 * p, Wave::Saw, 0.7, 0.002, 4);
      b.noise(0, 0.3, 0.35, 5000, 0.001, 10);
      return b;
    }
    case Sfx::Hit: {
      SampleBuffer b(0.35, false);
      b.noise(0, 0.3, 0.9, 2500 * p, 0.001, 14, 21);
      b.tone(0, 0.25, 220 * p, 90 * p, Wave::Square, 0.5, 0.001, 12);
      return b;
    }
    case Sfx::Roar: {
      SampleBuffer b(0.9, false);
      b.tone(0, 0.85, 110 * p, 70 * p, Wave::Saw, 0.6, 0.05, 1.8);
      // Slightly detuned against the layer above: 3 Hz apart at the start and 2 Hz at the end for
      // pitch 1, which gives a slow, rough beating.
      b.tone(0, 0.85, 113 * p, 72 * p, Wave::Saw, 0.5, 0.05, 1.8);
      b.noise(0, 0.85, 0.5, 600 * p, 0.05, 2.0, 31);
      return b;
    }
    case Sfx::Sparkle: {
      SampleBuffer b(0.9, false);
      Random rnd(5);
      for (int i = 0; i < 9; ++i) b.tone(i * 0.06, 0.4, rnd.range(2200, 3600) * p, rnd.range(2200, 3600) * p, Wave::Bell, 0.3, 0.001, 10);
      return b;
    }
    case Sfx::Tick: {
      SampleBuffer b(0.12, false);
      b.tone(0, 0.1, 2400 * p, 2400 * p, Wave::Bell, 0.6, 0.001, 40);
      return b;
    }
    case Sfx::Reel: {
      SampleBuffer b(0.25, false);
      b.tone(0, 0.2, 240 * p, 120 * p, Wave::Square, 0.6, 0.001, 22);
      b.noise(0, 0.05, 0.5, 3000, 0.001, 60);
      return b;
    }
    case Sfx::Sweep: {
      SampleBuffer b(1.0, false);
      b.tone(0, 0.9, 200 * p, 1600 * p, Wave::Saw, 0.5, 0.05, 1.2);
      // Both ends are 1.5 times those of the saw, and the glides are linear, so this layer stays a
      // fifth above it throughout.
      b.tone(0, 0.9, 300 * p, 2400 * p, Wave::Sine, 0.4, 0.05, 1.2);
      return b;
    }
    case Sfx::Spin: {
      SampleBuffer b(1.6, false);
      // Each click lasts 0.06 s of a 0.075 s step, which leaves a short gap between clicks. The
      // pitch climbs from 900 to 1470 Hz at pitch 1.
      for (int i = 0; i < 20; ++i) b.tone(i * 0.075, 0.06, (900 + 30 * i) * p, (900 + 30 * i) * p, Wave::Square, 0.35, 0.001, 50);
      return b;
    }
    case Sfx::Fire: {
      SampleBuffer b(1.2, false);
      b.noise(0, 1.15, 0.8, 900 * p, 0.1, 2.0, 41);
      b.noise(0, 1.15, 0.3, 4000 * p, 0.05, 3.0, 42);
      return b;
    }
    case Sfx::Lamp: {
      SampleBuffer b(0.6, false);
      b.tone(0, 0.5, 880 * p, 880 * p, Wave::Bell, 0.6, 0.002, 6);
      b.tone(0.05, 0.45, 1320 * p, 1320 * p, Wave::Sine, 0.3, 0.002, 7);
      return b;
    }
    case Sfx::Dialog: {
      SampleBuffer b(0.4, false);
      b.tone(0, 0.15, 520 * p, 520 * p, Wave::Triangle, 0.6, 0.005, 12);
      b.tone(0.12, 0.25, 780 * p, 780 * p, Wave::Triangle, 0.6, 0.005, 10);
      return b;
    }
  }
  return SampleBuffer(0.1, false);
}

// Chords as scale degrees (0-based) of a major or natural-minor scale.
int scaleStep(int degree, bool minor) {
  static const int major[7] = {0, 2, 4, 5, 7, 9, 11};
  static const int minorScale[7] = {0, 2, 3, 5, 7, 8, 10};
  // Integer division truncates towards zero, so negative degrees are shifted by 6 first to round
  // down. Degree -1 gives octave -1 and d = 6, which is -12 + 11 = -1 semitone in major.
  const int octave = degree >= 0 ? degree / 7 : (degree - 6) / 7;
  const int d = degree - octave * 7;
  return octave * 12 + (minor ? minorScale[d] : major[d]);
}

// Lays pad, bass, melody and drums over each bar of four beats. The buffer loops, so a tail that
// crosses the end sounds at the start.
SampleBuffer designMusic(const MusicSpec& m) {
  const double beat = 60.0 / m.bpm;
  const int beats = m.bars * 4;
  // The length is a whole number of beats, to the nearest sample, which keeps the rhythm steady
  // across the seam: 4 bars at 120 bpm are 16 × 0.5 = 8 s.
  SampleBuffer b(beats * beat, true);
  static const int progressions[4][4] = {{0, 5, 3, 4}, {0, 3, 4, 3}, {0, 5, 6, 4}, {0, 4, 5, 3}};
  const int* prog = progressions[m.style % 4];
  Random rnd(m.seed);
  for (int bar = 0; bar < m.bars; ++bar) {
    const int chord = prog[bar % 4];
    const double t0 = bar * 4 * beat;
    // Pad chord and bass.
    for (int k : {0, 2, 4}) {
      // Taking every second scale degree stacks a triad. Chord 5 in major uses degrees 5, 7 and 9,
      // which are 9, 12 and 16 semitones above the root.
      const double f = semitone(m.root, scaleStep(chord + k, m.minor));
      b.tone(t0, 4 * beat, f, f, m.style == 2 ? Wave::Saw : Wave::Triangle, 0.10, 0.08, 0.4);
    }
    for (int q = 0; q < 4; ++q) {
      const double f = semitone(m.root / 2, scaleStep(chord, m.minor));
      b.tone(t0 + q * beat, beat * 0.9, f, f, Wave::Sine, 0.35, 0.005, 3.5);
    }
    // Melody: eighth notes from the chord and the scale.
    for (int e = 0; e < 8; ++e) {
      // A skipped eighth is a rest and draws no degree, so changing a threshold also changes which
      // random values the later notes get.
      if (rnd.next() < (m.style == 0 ? 0.45 : 0.25)) continue;
      // Adding 7 degrees puts the melody an octave above the chord root.
      const int degree = chord + 7 + static_cast<int>(rnd.range(0, 6));
      const double f = semitone(m.root, scaleStep(degree, m.minor));
      b.tone(t0 + e * beat / 2, beat * 0.45, f, f, m.style == 3 ? Wave::Square : Wave::Bell, 0.16, 0.005, 5);
    }
    // Drums: kick on the beats, hats on the off-beats (lively and tense styles).
    if (m.style != 0) {
      for (int q = 0; q < 4; ++q) {
        b.tone(t0 + q * beat, 0.18, 150, 45, Wave::Sine, 0.55, 0.001, 18);
        // Bar and beat together give each hat its own seed: bar 2, beat 1 uses 100 + 1 + 8 = 109.
        b.noise(t0 + q * beat + beat / 2, 0.05, 0.12, 8000, 0.001, 70, 100 + q + bar * 4);
      }
    } else {
      b.noise(t0, 0.2, 0.05, 3000, 0.001, 25, 200 + bar);
    }
  }
  return b;
}

}  // namespace

Asset soundEffect(std::string path, SfxSpec spec) {
  Asset a{std::move(path), AssetKind::Mp3, 0, 0, nullptr};
  // The spec is captured by value because the callback can run after this function has returned.
  a.write = [spec](const std::filesystem::path& file) {
    SampleBuffer b = designEffect(spec);
    b.finish(0.8);
    writeMp3(b.samples(), 96, file);
  };
  return a;
}

Asset music(std::string path, MusicSpec spec) {
  Asset a{std::move(path), AssetKind::Mp3, 0, 0, nullptr};
  a.write = [spec](const std::filesystem::path& file) {
    SampleBuffer b = designMusic(spec);
    // Must follow the last note, as it scales by the loudest sample. On this looping buffer it
    // adds no end fade, which would be heard as a dip at each repeat.
    b.finish(0.7);
    writeMp3(b.samples(), 128, file);
  };
  return a;
}

}  // namespace assetgen
