// The SDL2_mixer audio device: music on the mixer's music channel, effects on its voices.
#pragma once

#include "engine/audio/AudioDevice.h"

#include <memory>

namespace eng {

/// Opens the sound output; null when there is none (the caller keeps a recording device).
std::unique_ptr<AudioDevice> createMixerAudioDevice();

} // namespace eng
