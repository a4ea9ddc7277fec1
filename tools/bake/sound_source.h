#pragma once
/// A sound recipe: layers of oscillators or noise, each shaped by an envelope and a
/// filter, summed and normalised.
///
///     length 0.6                  # seconds
///     loop off                    # 'on': tails wrap round to the start (music)
///     layer noise gain 1 attack 0.001 decay 0.06 filter low 8000 900
///     layer sine gain 0.7 pitch 160 45 decay 0.15 repeat 5 every 0.09 jitter 0.1
///     melody square step 0.25 gain 0.3 decay 0.2 notes C4 E4 G4 - . A3
///
/// Layer waves: sine, square, saw, triangle, noise. Layer keys: `gain G`, `start S`
/// (seconds), `attack A`, `hold H`, `decay D` (seconds to fall by 60 dB), `pitch F [F2]`
/// (Hz, gliding from F to F2 over the layer), `filter low|high|band C [C2]` (Hz),
/// `q Q`, `drive D` (soft saturation), `wobble RATE DEPTH` (a tremble of the level),
/// `repeat N every T` and `jitter J` (each repeat's level and pitch vary by up to J).
/// A melody plays `notes` (C4, F#3, Bb2; `-` holds the note one step more, `.` rests),
/// one a step, each with the layer's envelope.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bake {

enum class Wave { Sine, Square, Saw, Triangle, Noise };
enum class FilterKind { None, Low, High, Band };

struct Note {
    double start = 0;   // seconds from the melody's start
    double length = 0;  // seconds the note is held before its decay
    double frequency = 0;
};

struct Layer {
    Wave wave = Wave::Sine;
    double gain = 1;
    double start = 0;
    double attack = 0.002;
    double hold = 0;
    double decay = 0.2;
    double pitch = 220;
    double pitchEnd = 220;
    FilterKind filter = FilterKind::None;
    double cutoff = 1000;
    double cutoffEnd = 1000;
    double q = 0.707;
    double drive = 0;
    double wobbleRate = 0;
    double wobbleDepth = 0;
    int repeats = 1;
    double every = 0;
    double jitter = 0;
    /// A melody's notes; empty for a plain layer.
    std::vector<Note> notes;
};

struct SoundSource {
    std::string file;
    double length = 0;
    int rate = 44100;
    bool loop = false;
    std::uint32_t seed = 1;
    std::vector<Layer> layers;
};

/// Throws `BakeError` naming the file and line of the first fault.
SoundSource ParseSound(std::string_view file, std::string_view text);

/// The frequency of a note name ("A4" is 440 Hz), or nothing when it is no note.
std::optional<double> NoteFrequency(std::string_view name);

}  // namespace bake
