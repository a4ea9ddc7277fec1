#pragma once
/// A picture of a sound, for judging recipes by eye: its waveform's envelope above and
/// a spectrogram below (time across, frequency up on a log scale from 40 Hz to the
/// Nyquist limit, brightness by level over 60 dB).

#include <vector>

#include "synth.h"

namespace bake {

/// RGB rows from the top, 8 bits a channel.
std::vector<unsigned char> DrawSound(const Samples& samples, int width, int height);

}  // namespace bake
