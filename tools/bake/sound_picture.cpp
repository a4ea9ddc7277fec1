/*
 * Draws a sound as one RGB picture with time running across: the top quarter holds the waveform's
 * envelope, the rest a spectrogram. Both parts read the same samples and write through `put`,
 * which clamps colours but not positions. The spectrogram takes one windowed Fourier sum per
 * pixel, so its cost grows with width times height.
 */
#include "sound_picture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bake {

std::vector<unsigned char> DrawSound(const Samples& samples, int width, int height) {
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * height * 3, 16);
    const std::vector<float>& v = samples.values;
    if (v.empty())
        return rgb;
    const int waveHeight = height / 4;
    const auto put = [&](int x, int y, float r, float g, float b) {
        const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
        rgb[at] = static_cast<unsigned char>(std::clamp(r, 0.0f, 1.0f) * 255);
        rgb[at + 1] = static_cast<unsigned char>(std::clamp(g, 0.0f, 1.0f) * 255);
        rgb[at + 2] = static_cast<unsigned char>(std::clamp(b, 0.0f, 1.0f) * 255);
    };
    for (int x = 0; x < width; ++x) {
        // Gives a column at least one sample even when the sound is shorter than the picture is
        // wide: 3 samples over 6 columns give column 1 the range 0 to 1.
        const std::size_t from = v.size() * x / width, to = std::max(from + 1, v.size() * (x + 1) / width);
        float lo = 0, hi = 0;
        for (std::size_t i = from; i < to && i < v.size(); ++i) {
            lo = std::min(lo, v[i]);
            hi = std::max(hi, v[i]);
        }
        const int mid = waveHeight / 2;
        for (int y = mid - static_cast<int>(hi * mid); y <= mid - static_cast<int>(lo * mid); ++y)
            put(x, std::clamp(y, 0, waveHeight - 1), 0.5f, 0.85f, 0.6f);
    }
    const int window = 2048;
    const int bands = height - waveHeight;
    const double nyquist = samples.rate / 2.0;
    std::vector<double> frequencies(bands);
    // Equal ratios from 40 Hz to the Nyquist limit, for two bands or more. At 44100 samples a
    // second the middle is about 939 Hz.
    for (int b = 0; b < bands; ++b)
        frequencies[b] = 40.0 * std::pow(nyquist / 40.0, static_cast<double>(b) / (bands - 1));
    for (int x = 0; x < width; ++x) {
        const long centre = static_cast<long>(v.size() * (x + 0.5) / width);
        for (int b = 0; b < bands; ++b) {
            const double w = 2 * std::numbers::pi * frequencies[b] / samples.rate;
            double re = 0, im = 0;
            for (int n = 0; n < window; n += 2) {
                const long i = centre - window / 2 + n;
                if (i < 0 || i >= static_cast<long>(v.size()))
                    continue;
                const double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * n / window);
                re += v[i] * hann * std::cos(w * i);
                im -= v[i] * hann * std::sin(w * i);
            }
            // A full-scale sine sums to about window / 8: half the samples are used, the Hann
            // window averages one half, and the match with the sine gives another half. That is 0
            // dB; a tenth of it is -20 dB, so t = 0.67. The 1e-9 keeps the logarithm of silence
            // finite.
            const double level = 20 * std::log10(std::sqrt(re * re + im * im) / (window / 8.0) + 1e-9);
            const float t = static_cast<float>(std::clamp((level + 60) / 60, 0.0, 1.0));
            put(x, height - 1 - b, t * 1.6f, t * t * 1.3f, 0.25f + t * 0.3f);
        }
    }
    return rgb;
}

}  // namespace bake
