/*
 * Turns WAV bytes into 16-bit mono or stereo samples. Load reads a file whole and passes it to
 * FromWav, which walks the chunks, checks the format, and converts each sample with Decode before
 * building the clip. Faults in the input are thrown as AudioError with the sound's name in front.
 */
#include "stage/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <optional>
#include <string_view>

#include <fmt/format.h>

namespace stage {
namespace {

// Builds the value from little-endian bytes, whatever the host's byte order or the pointer's
// alignment: 44 AC 00 00 gives 44100. The caller must have checked that four bytes are there.
std::uint32_t ReadU32(const std::byte* p) {
    return std::to_integer<std::uint32_t>(p[0]) | std::to_integer<std::uint32_t>(p[1]) << 8 |
           std::to_integer<std::uint32_t>(p[2]) << 16 | std::to_integer<std::uint32_t>(p[3]) << 24;
}
std::uint16_t ReadU16(const std::byte* p) {
    return static_cast<std::uint16_t>(std::to_integer<unsigned>(p[0]) | std::to_integer<unsigned>(p[1]) << 8);
}
// Compares exactly four bytes, so both the tag and the data must have at least that many.
bool IsTag(const std::byte* p, std::string_view tag) {
    return std::memcmp(p, tag.data(), 4) == 0;
}

struct Format {
    int encoding = 0;  // 1 integer PCM, 3 float
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
};

constexpr int kPcm = 1;
constexpr int kFloat = 3;
constexpr int kExtensible = 0xFFFE;

// Expects a format FromWav has accepted: the default branch takes any other width as 32 bits.
std::int16_t Decode(const std::byte* p, const Format& format) {
    switch (format.bits) {
        case 8:  // unsigned, centred on 128
            // Maps 0 to -32768, 128 to 0 and 255 to 32512.
            return static_cast<std::int16_t>((std::to_integer<int>(p[0]) - 128) * 256);
        case 16:
            return static_cast<std::int16_t>(ReadU16(p));
        case 24:
            // Skips the lowest byte and keeps the upper two: 56 34 12 becomes 0x1234.
            return static_cast<std::int16_t>(ReadU16(p + 1));
        default: {
            const std::uint32_t raw = ReadU32(p);
            if (format.encoding == kPcm)
                return static_cast<std::int16_t>(raw >> 16);
            float value;
            std::memcpy(&value, &raw, sizeof value);
            // NaN would pass through the clamp and has no defined rounding, so it becomes silence,
            // as do infinities. Finite values beyond full scale are clamped: 1.5 gives 32767, and
            // -1 gives -32767.
            if (!std::isfinite(value))
                value = 0;
            return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
        }
    }
}

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {
    if (sampleRate_ <= 0 || (channels_ != 1 && channels_ != 2))
        throw AudioError(
            fmt::format("{}: a sound needs a positive sample rate and one or two channels", name_));
    // Drops an incomplete last frame: five stereo samples become four. The channel check above
    // also keeps this from dividing by zero.
    samples_.resize(samples_.size() - samples_.size() % static_cast<std::size_t>(channels_));
}

AudioClip AudioClip::FromWav(std::string name, std::span<const std::byte> bytes) {
    auto fail = [&](std::string_view why) { return AudioError(fmt::format("{}: {}", name, why)); };
    if (bytes.size() < 12 || !IsTag(bytes.data(), "RIFF") || !IsTag(bytes.data() + 8, "WAVE"))
        throw fail("not a WAV file (no RIFF WAVE header)");
    std::optional<Format> format;
    std::optional<std::span<const std::byte>> data;
    std::size_t at = 12;
    // Visits chunks in any order and skips unknown ones; decoding waits until the end, so data may
    // come before the format. If a kind repeats, the last one counts. Fewer than 8 bytes left over
    // are ignored.
    while (at + 8 <= bytes.size()) {
        const std::byte* chunk = bytes.data() + at;
        const std::size_t size = ReadU32(chunk + 4);
        // The loop condition guarantees that this subtraction cannot wrap below zero.
        if (size > bytes.size() - at - 8)
            throw fail(fmt::format("chunk '{}' at byte {} runs past the end of the file",
                                   std::string_view(reinterpret_cast<const char*>(chunk), 4), at));
        const std::byte* body = chunk + 8;
        if (IsTag(chunk, "fmt ")) {
            if (size < 16)
                throw fail("format chunk too short");
            Format f;
            f.encoding = ReadU16(body);
            f.channels = ReadU16(body + 2);
            // The cap keeps a huge rate from turning negative in the cast to int.
            f.sampleRate = static_cast<int>(std::min<std::uint32_t>(ReadU32(body + 4), 1'000'000));
            f.bits = ReadU16(body + 14);
            // The sub-format ends at byte 26. A shorter extensible chunk keeps its original code
            // and is refused below as unsupported.
            if (f.encoding == kExtensible && size >= 26)
                f.encoding = ReadU16(body + 24);  // the sub-format's first two bytes
            format = f;
        } else if (IsTag(chunk, "data")) {
            data = bytes.subspan(at + 8, size);
        }
        // Chunks are padded to an even length: one of size 5 at byte 12 puts the next at 12 + 8 +
        // 5 + 1 = 26.
        at += 8 + size + (size & 1);
    }
    if (!format)
        throw fail("no format chunk");
    if (!data)
        throw fail("no data chunk");
    const Format& f = *format;
    const bool supported =
        (f.encoding == kPcm && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32)) ||
        (f.encoding == kFloat && f.bits == 32);
    if (!supported)
        throw fail(fmt::format("unsupported encoding (format {}, {} bits)", f.encoding, f.bits));
    if (f.channels != 1 && f.channels != 2)
        throw fail(fmt::format("{} channels; only mono and stereo are played", f.channels));
    if (f.sampleRate <= 0)
        throw fail("sample rate of 0");
    const std::size_t width = static_cast<std::size_t>(f.bits / 8);
    // Integer division drops a partial last sample: 7 bytes at 16 bits give 3 samples. Empty data
    // gives a clip with no samples.
    const std::size_t count = data->size() / width;
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = Decode(data->data() + i * width, f);
    return AudioClip(std::move(name), f.sampleRate, f.channels, std::move(samples));
}

AudioClip AudioClip::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw AudioError(fmt::format("{}: cannot open the sound file", file.string()));
    // The extra parentheses stop this from being parsed as a function declaration.
    std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw AudioError(fmt::format("{}: cannot read the sound file", file.string()));
    // The span only borrows raw, which is enough because FromWav copies the samples out before
    // returning.
    return FromWav(file.string(), std::as_bytes(std::span(raw)));
}

}  // namespace stage
