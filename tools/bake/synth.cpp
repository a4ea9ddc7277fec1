/*
 * Renders a recipe to samples and converts samples to and from WAV bytes. Synthesise plays each
 * shot or note through PlayVoice, which adds into one shared double buffer, and then levels that
 * buffer as a whole. One noise generator runs through all layers in order, so the output depends
 * on the order of layers and on how many draws each takes. The WAV half builds on small helpers
 * that put and get little-endian integers.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include <fmt/format.h>

#include "source_lines.h"

namespace bake {
namespace {

/// A small fixed generator, so the same recipe always gives the same bytes.
class Noise {
public:
    // A zero state would stay zero through the shifts and xors in Next, so a zero seed is
    // replaced.
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    /// Uniform in [-1, 1).
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_ / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t state_;
};

/// A state-variable filter in its trapezoidal form, stable at any cutoff.
class Filter {
public:
    // The coefficients are worked out anew for each sample, so the cutoff can glide while ic1_ and
    // ic2_ carry the signal's history. Use one Filter per voice, and a q other than zero.
    double Run(FilterKind kind, double x, double cutoff, double q, int rate) {
        // tan grows without bound towards half the sample rate, so the cutoff stops just below it:
        // 21609 Hz at 44100.
        const double g = std::tan(std::numbers::pi * std::min(cutoff, rate * 0.49) / rate);
        const double k = 1.0 / q;
        const double a1 = 1.0 / (1.0 + g * (g + k));
        const double a2 = g * a1;
        const double a3 = g * a2;
        const double v3 = x - ic2_;
        const double v1 = a1 * ic1_ + a2 * v3;
        const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
        // Both states are updated only after v1 and v2 have been computed from the old ones.
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        switch (kind) {
            case FilterKind::Low:
                return v2;
            case FilterKind::Band:
                return v1;
            case FilterKind::High:
                return x - k * v1 - v2;
            case FilterKind::None:
                break;
        }
        return x;
    }

private:
    double ic1_ = 0;
    double ic2_ = 0;
};

// Expects a phase in [0, 1). Noise ignores it and takes one draw from the shared generator for
// each sample.
double Oscillator(Wave wave, double phase, Noise& noise) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(2 * std::numbers::pi * phase);
        case Wave::Square:
            return phase < 0.5 ? 1.0 : -1.0;
        case Wave::Saw:
            return 2 * phase - 1;
        case Wave::Triangle:
            return phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
        case Wave::Noise:
            return noise.Next();
    }
    return 0;
}

/// One voice of a layer: a shot of a repeat or a note of a melody.
void PlayVoice(const Layer& layer, double start, double held, double frequency, double frequencyEnd, double gain,
               const SoundSource& sound, Noise& noise, std::vector<double>& mix) {
    const int rate = sound.rate;
    const double length = layer.attack + held + layer.decay;
    const std::size_t total = mix.size();
    const std::size_t first = static_cast<std::size_t>(std::llround(start * rate));
    const std::size_t count = static_cast<std::size_t>(std::ceil(length * rate));
    Filter filter;
    double phase = 0;
    for (std::size_t n = 0; n < count; ++n) {
        std::size_t at = first + n;
        // A one-shot drops whatever runs past the end. A loop wraps it: in a 1 s loop, a 0.2 s
        // voice starting at 0.9 s puts its second half at the beginning.
        if (at >= total) {
            if (!sound.loop)
                break;
            at %= total;
        }
        const double t = static_cast<double>(n) / rate;
        const double u = std::min(t / length, 1.0);
        // The level rises linearly, holds at 1, then decays; exp(-6.9077) is about 0.001, which is
        // the 60 dB fall. A zero attack skips the first branch and so its division.
        double envelope = 1;
        if (t < layer.attack)
            envelope = t / layer.attack;
        else if (t > layer.attack + held)
            envelope = std::exp(-6.9077 * (t - layer.attack - held) / layer.decay);
        // The wobble only lowers the level: a depth of 0.5 swings it between 1 and 0.5.
        if (layer.wobbleDepth > 0)
            envelope *= 1 - layer.wobbleDepth * 0.5 * (1 + std::sin(2 * std::numbers::pi * layer.wobbleRate * t));
        // The glide covers equal ratios in equal times, so 160 to 45 Hz passes about 85 Hz
        // halfway. Both ends must be above zero.
        const double f = frequency * std::pow(frequencyEnd / frequency, u);
        // Adding up the phase keeps the wave continuous while the pitch glides, and the wrap keeps
        // it in Oscillator's range.
        phase += f / rate;
        phase -= std::floor(phase);
        double value = Oscillator(layer.wave, phase, noise);
        if (layer.filter != FilterKind::None) {
            const double cutoff = layer.cutoff * std::pow(layer.cutoffEnd / layer.cutoff, u);
            value = filter.Run(layer.filter, value, cutoff, layer.q, rate);
        }
        // Dividing by tanh(drive) keeps full scale at 1 and lifts what lies below: with drive 2,
        // 0.5 becomes about 0.79. It comes before the envelope, so the amount of saturation does
        // not fade with the voice.
        if (layer.drive > 0)
            value = std::tanh(layer.drive * value) / std::tanh(layer.drive);
        mix[at] += value * envelope * gain;
    }
}

}  // namespace

Samples Synthesise(const SoundSource& sound) {
    Samples samples;
    samples.rate = sound.rate;
    std::vector<double> mix(static_cast<std::size_t>(std::ceil(sound.length * sound.rate)), 0.0);
    Noise noise(sound.seed);
    for (const Layer& layer : sound.layers) {
        if (!layer.notes.empty()) {
            // The attack is taken out of the note's length, so a 0.25 s note with attack 0.05 is
            // held for 0.2 s, plus the layer's hold. Repeats, pitch and jitter play no part in a
            // melody.
            for (const Note& note : layer.notes)
                PlayVoice(layer, layer.start + note.start, std::max(0.0, note.length - layer.attack) + layer.hold,
                          note.frequency, note.frequency, layer.gain, sound, noise, mix);
            continue;
        }
        for (int r = 0; r < layer.repeats; ++r) {
            // Both draws happen even with jitter 0, so changing the jitter leaves the later noise
            // as it was. With 0.1 the pitch varies from 0.9 to 1.1 times, while the level only
            // drops, to 0.9 at the lowest.
            const double vary = 1 + layer.jitter * noise.Next();
            const double level = layer.gain * (1 - layer.jitter * 0.5 * (1 + noise.Next()));
            PlayVoice(layer, layer.start + r * layer.every, layer.hold, layer.pitch * vary, layer.pitchEnd * vary, level,
                      sound, noise, mix);
        }
    }
    // Slow drift would waste headroom and thump when the clip starts.
    double mean = 0;
    for (double v : mix)
        mean += v;
    mean /= static_cast<double>(mix.size());
    double peak = 0;
    // The peak is measured after the mean is removed, because the shift changes it.
    for (double& v : mix) {
        v -= mean;
        peak = std::max(peak, std::fabs(v));
    }
    // This also keeps the division by peak below from blowing up.
    if (peak < 1e-9)
        throw BakeError(fmt::format("{}: the recipe makes only silence", sound.file));
    // -1.5 dB is a factor of about 0.841.
    const double scale = std::pow(10.0, kPeakDecibels / 20) / peak;
    // A one-shot ends on a short fade so its last sample does not click.
    const std::size_t fade = sound.loop ? 0 : std::min<std::size_t>(mix.size(), sound.rate / 200);
    samples.values.reserve(mix.size());
    for (std::size_t n = 0; n < mix.size(); ++n) {
        double v = mix[n] * scale;
        if (n + fade >= mix.size() && fade > 0)
            v *= static_cast<double>(mix.size() - n) / static_cast<double>(fade + 1);
        samples.values.push_back(static_cast<float>(v));
    }
    return samples;
}

namespace {

// Low byte first whatever the host's byte order: 0x1234 is written as 34 12.
void Put16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}

void Put32(std::string& out, std::uint32_t v) {
    Put16(out, static_cast<std::uint16_t>(v & 0xffff));
    Put16(out, static_cast<std::uint16_t>(v >> 16));
}

std::uint32_t Get32(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    // Without the cast to unsigned char, a byte above 0x7f could turn negative and spoil the
    // higher bits. The caller must make sure four bytes are there.
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

std::uint16_t Get16(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

}  // namespace

std::string WriteWav(const Samples& samples) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.values.size() * 2);
    std::string out = "RIFF";
    // The RIFF size leaves out its own 8 bytes: the 44-byte header less 8 is 36.
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, static_cast<std::uint32_t>(samples.rate));
    Put32(out, static_cast<std::uint32_t>(samples.rate * 2));
    Put16(out, 2);
    Put16(out, 16);
    out += "data";
    Put32(out, dataBytes);
    for (float v : samples.values) {
        // Clamping first keeps an overshoot from wrapping to the opposite sign in 16 bits.
        const long s = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
        Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(s)));
    }
    return out;
}

// Walks the chunks until the first 'data' chunk and skips those it does not know. The format must
// come first, since channels and bits stay 0 until then and the data is refused.
Samples ReadWav(const std::string& bytes, const std::string& file) {
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        throw BakeError(fmt::format("{}: not a WAV file", file));
    Samples samples;
    int channels = 0, bits = 0;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string id = bytes.substr(at, 4);
        const std::uint32_t size = Get32(bytes, at + 4);
        const std::size_t body = at + 8;
        // Checked before a chunk's body is read, so the field reads below stay inside the bytes.
        if (body + size > bytes.size())
            throw BakeError(fmt::format("{}: the '{}' chunk runs past the end", file, id));
        if (id == "fmt " && size >= 16) {
            if (Get16(bytes, body) != 1)
                throw BakeError(fmt::format("{}: only PCM WAV is read", file));
            channels = Get16(bytes, body + 2);
            samples.rate = static_cast<int>(Get32(bytes, body + 4));
            bits = Get16(bytes, body + 14);
        } else if (id == "data") {
            if (channels < 1 || bits != 16)
                throw BakeError(fmt::format("{}: only 16-bit PCM WAV is read", file));
            // Steps by whole frames and takes the first sample of each; an incomplete frame at the
            // end is dropped.
            for (std::size_t s = body; s + 2 * channels <= body + size; s += 2 * channels)
                samples.values.push_back(static_cast<std::int16_t>(Get16(bytes, s)) / 32768.0f);
            return samples;
        }
        // Chunks are padded to an even length, so one of 5 bytes takes up 6.
        at = body + size + (size & 1);
    }
    throw BakeError(fmt::format("{}: the WAV file has no data", file));
}

}  // namespace bake
