// Every sound decodes as MP3 at 44.1 kHz: effects are short, music lasts a few seconds.
#include "AssetFiles.h"

#include <gtest/gtest.h>
#include <mpg123.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace assettest;

namespace {

struct Decoded {
  bool ok = false;
  long rate = 0;
  size_t frames = 0;  // samples per channel
  int peak = 0;       // largest absolute 16-bit sample
};

// Reads the whole file and keeps only its length and peak. Each early return leaves ok false.
Decoded decode(const std::filesystem::path& file) {
  Decoded d;
  int err = 0;
  std::unique_ptr<mpg123_handle, decltype(&mpg123_delete)> h(mpg123_new(nullptr, &err), &mpg123_delete);
  if (!h || mpg123_open(h.get(), file.c_str()) != MPG123_OK) return d;
  int channels = 0, encoding = 0;
  if (mpg123_getformat(h.get(), &d.rate, &channels, &encoding) != MPG123_OK) return d;
  // Clears the accepted output formats so that the next line allows only 16-bit samples at the
  // file's own rate, which the cast to short relies on.
  mpg123_format_none(h.get());
  mpg123_format(h.get(), d.rate, channels, MPG123_ENC_SIGNED_16);
  std::vector<unsigned char> buffer(16384);
  size_t bytes = 0, total = 0;
  int r;
  do {
    r = mpg123_read(h.get(), buffer.data(), buffer.size(), &bytes);
    // Counted before the status is looked at, since the last read may still deliver data.
    total += bytes;
    const auto* pcm = reinterpret_cast<const short*>(buffer.data());
    // Widened to int first, so -32768 has a positive counterpart.
    for (size_t i = 0; i < bytes / 2; ++i) d.peak = std::max(d.peak, std::abs(static_cast<int>(pcm[i])));
  } while (r == MPG123_OK || r == MPG123_NEW_FORMAT);
  // Any other status that ends the loop is a decoding error.
  d.ok = r == MPG123_DONE;
  // Two bytes per sample: 176400 stereo bytes are 88200 samples, or 44100 per channel, one second
  // at 44.1 kHz.
  d.frames = total / 2 / static_cast<size_t>(channels);
  mpg123_close(h.get());
  return d;
}

bool isMusic(const std::string& path) {
  return path.find("bgm.mp3") != std::string::npos || path.find("freespin.mp3") != std::string::npos ||
         path.find("_bg.mp3") != std::string::npos;
}

}  // namespace

TEST(Sounds, EveryMp3Decodes) {
#if MPG123_API_VERSION < 46
  // Older versions of the library need this call before any handle is created.
  mpg123_init();
#endif
  int sounds = 0;
  for (const ManifestEntry& e : manifest()) {
    if (e.kind != "mp3") continue;
    ++sounds;
    const Decoded d = decode(assetDir() / e.path);
    ASSERT_TRUE(d.ok) << e.path;
    EXPECT_EQ(d.rate, 44100) << e.path;
    // Roughly a quarter of the 16-bit range.
    EXPECT_GT(d.peak, 8000) << e.path << " is (nearly) silent";
    const double seconds = static_cast<double>(d.frames) / 44100.0;
    if (isMusic(e.path)) {
      EXPECT_GE(seconds, 3.0) << e.path;
      EXPECT_LE(seconds, 12.0) << e.path;
    } else {
      EXPECT_GT(seconds, 0.04) << e.path;
      EXPECT_LE(seconds, 4.0) << e.path;
    }
  }
  // Keeps a manifest without sounds from passing.
  EXPECT_GT(sounds, 60);
}
