// Synth: oscillators, envelopes, noise and LAME encoding.
#include "Synth.h"

#include "Random.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace assetgen {

// Mixes oscillator tones and filtered noise into a mono float buffer and encodes the result as
// MP3. tone and noise compute one sample at a time and pass it to add, which sums it into the
// buffer and decides whether an index past the end wraps or is dropped. Notes may therefore
// overlap and be added in any order. finish belongs after the last note and before writeMp3,
// because it scales by the loudest sample. Durations are rounded to whole samples: 0.08 s becomes
// 3528.
SampleBuffer::SampleBuffer(double seconds, bool looping)
    : samples_(static_cast<size_t>(std::lround(seconds * kSampleRate)), 0.0f), looping_(looping) {}

void SampleBuffer::add(long index, double value) {
  const long n = static_cast<long>(samples_.size());
  // The second modulo brings negative indices into range: with n = 1000, 1005 becomes 5 and -3
  // becomes 997. A looping buffer needs at least one sample, as n is the divisor.
  if (looping_) index = ((index % n) + n) % n;
  if (index < 0 || index >= n) return;
  samples_[static_cast<size_t>(index)] += static_cast<float>(value);
}

namespace {

// Phase counts cycles, not radians, and only its fraction matters. Time since the note began
// affects only Bell.
double oscillator(Wave wave, double phase, double t) {
  const double x = phase - std::floor(phase);
  switch (wave) {
    case Wave::Sine: return std::sin(2 * M_PI * x);
    case Wave::Triangle: return 4 * std::fabs(x - 0.5) - 1;
    // tanh flattens the sine's peaks but keeps sloped edges, which is softer than a hard square;
    // the result stays within ±0.7.
    case Wave::Square: return std::tanh(4 * std::sin(2 * M_PI * x)) * 0.7;
    case Wave::Saw: return (2 * x - 1) * 0.6;
    // The modulation depth decays from 1.8 to about 0.09 after half a second, so a note starts
    // bright and ends close to a sine.
    case Wave::Bell: return std::sin(2 * M_PI * x + 1.8 * std::exp(-6 * t) * std::sin(2 * M_PI * 3.5 * x));
  }
  return 0;
}

}  // namespace

void SampleBuffer::tone(double start, double length, double f0, double f1, Wave wave, double volume,
                        double attack, double decay) {
  const long first = std::lround(start * kSampleRate);
  const long count = std::lround(length * kSampleRate);
  double phase = 0;
  // Short notes spend at most 30% of their length on the release: 0.05 s gives 0.015 s.
  const double release = std::min(0.02, length * 0.3);
  for (long i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double f = f0 + (f1 - f0) * (t / length);
    // Summing the phase step by step keeps the wave continuous while f changes; f × t would run
    // ahead of the intended pitch in a glide.
    phase += f / kSampleRate;
    // Linear rise to 1, then exponential fall: decay 3 leaves about 5% one second after the
    // attack. An attack of 0 never reaches the division.
    double env = t < attack ? t / attack : std::exp(-decay * (t - attack));
    if (t > length - release) env *= (length - t) / release;
    add(first + i, volume * env * oscillator(wave, phase, t));
  }
}

void SampleBuffer::noise(double start, double length, double volume, double cutoff, double attack,
                         double decay, unsigned seed) {
  Random rnd(seed);
  const long first = std::lround(start * kSampleRate);
  const long count = std::lround(length * kSampleRate);
  // One-pole coefficient: a 3000 Hz cutoff gives about 0.35, so y moves 35% of the way to each new
  // random value. Lower cutoffs move less and sound duller.
  const double alpha = 1 - std::exp(-2 * M_PI * cutoff / kSampleRate);
  double y = 0;
  const double release = std::min(0.02, length * 0.3);
  for (long i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    y += alpha * ((rnd.next() * 2 - 1) - y);
    double env = t < attack ? t / attack : std::exp(-decay * (t - attack));
    if (t > length - release) env *= (length - t) / release;
    add(first + i, volume * env * y * 2.5);
  }
}

void SampleBuffer::finish(double peak) {
  float top = 0;
  for (float s : samples_) top = std::max(top, std::fabs(s));
  // A silent buffer has no peak to divide by and stays as it is.
  if (top > 0) {
    const float scale = static_cast<float>(peak / top);
    for (float& s : samples_) s *= scale;
  }
  if (!looping_) {
    // The fade covers 441 samples, 10 ms, or the whole buffer if that is shorter. i counts back
    // from the end, so the last sample becomes exactly 0.
    const size_t fade = std::min<size_t>(samples_.size(), kSampleRate / 100);
    for (size_t i = 0; i < fade; ++i) samples_[samples_.size() - 1 - i] *= static_cast<float>(i) / fade;
  }
}

void writeMp3(const std::vector<float>& samples, int kbps, const std::filesystem::path& file) {
  // The deleter closes the encoder on each path out, including the throws below.
  std::unique_ptr<lame_global_flags, int (*)(lame_global_flags*)> lame(lame_init(), &lame_close);
  if (!lame) throw std::runtime_error("lame_init failed");
  lame_set_in_samplerate(lame.get(), kSampleRate);
  lame_set_out_samplerate(lame.get(), kSampleRate);
  lame_set_num_channels(lame.get(), 1);
  lame_set_mode(lame.get(), MONO);
  lame_set_brate(lame.get(), kbps);
  lame_set_quality(lame.get(), 5);
  lame_set_bWriteVbrTag(lame.get(), 1);
  if (lame_init_params(lame.get()) < 0) throw std::runtime_error("lame_init_params failed");

  // LAME wants int16 or float in the -32768..32767 range for lame_encode_buffer_float.
  std::vector<float> scaled(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) scaled[i] = std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f;
  // LAME's worst case for one call is 1.25 × samples + 7200 bytes; the rest leaves room for the
  // flush, which writes behind the first n bytes.
  std::vector<unsigned char> out(scaled.size() * 5 / 4 + 7200 + 16384);
  int n = lame_encode_buffer_float(lame.get(), scaled.data(), scaled.data(), static_cast<int>(scaled.size()),
                                   out.data(), static_cast<int>(out.size()));
  if (n < 0) throw std::runtime_error("lame encoding failed");
  int m = lame_encode_flush(lame.get(), out.data() + n, static_cast<int>(out.size()) - n);
  if (m < 0) throw std::runtime_error("lame flush failed");
  out.resize(static_cast<size_t>(n + m));
  // The first frame was reserved for the Info/LAME tag, which knows the delay and padding.
  unsigned char tag[2880];
  // Has to follow the flush, when the stream's totals are known. The tag then overwrites the
  // reserved frame in place, so the size does not change.
  const size_t tagSize = lame_get_lametag_frame(lame.get(), tag, sizeof tag);
  if (tagSize > 0 && tagSize <= out.size()) std::copy(tag, tag + tagSize, out.begin());

  std::ofstream f(file, std::ios::binary);
  f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  // Catches a failed open too, since writing to an unopened stream sets its error state.
  if (!f) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace assetgen
