#pragma once
/// Plays a sound recipe into samples, normalised so its loudest sample stands at
/// `kPeakDecibels` below full scale, and writes them as 16-bit mono PCM WAV.

#include <cstdint>
#include <string>
#include <vector>

#include "sound_source.h"

namespace bake {

/// The peak every baked sound is normalised to, in dB below full scale.
inline constexpr double kPeakDecibels = -1.5;

struct Samples {
    int rate = 44100;
    /// -1 to 1.
    std::vector<float> values;
};

/// Throws `BakeError` naming the file when the recipe makes only silence.
Samples Synthesise(const SoundSource& sound);

std::string WriteWav(const Samples& samples);

/// Reads a 16-bit PCM WAV (mono or the first channel); throws `BakeError` naming `file`.
Samples ReadWav(const std::string& bytes, const std::string& file);

}  // namespace bake
