#pragma once
/// A sound, decoded into memory: 16-bit samples, one or two channels interleaved.
/// Read from WAV files (integer PCM of 8, 16, 24 or 32 bits, or 32-bit float); clips for
/// sounds placed in the world should be mono, as only those are heard from a place.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace stage {

/// A sound file that is missing or cannot be read; the message names it.
class AudioError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);

    /// Decodes a WAV file's bytes; `name` names it in errors. Throws `AudioError`.
    static AudioClip FromWav(std::string name, std::span<const std::byte> bytes);
    /// Reads and decodes a WAV file. Throws `AudioError` naming the file.
    static AudioClip Load(const std::filesystem::path& file);

    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }
    /// Sample frames (one sample per channel each).
    std::size_t Frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    /// Seconds at pitch 1.
    float Length() const { return static_cast<float>(Frames()) / static_cast<float>(sampleRate_); }
    std::span<const std::int16_t> Samples() const { return samples_; }

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<std::int16_t> samples_;
};

}  // namespace stage
