/*
 * Turns the text of a sound recipe into a `SoundSource`, stopping at the first fault. `ParseSound`
 * goes by each line's keyword and hands `layer` and `melody` lines to `ParseLayer`, which reads
 * keys and their values until the line ends. The `SourceLine` is the state they share: reading
 * moves it on, so the helpers must take words in the order they are written. `NoteFrequency`
 * reports a bad name by an empty result and leaves the message to its caller.
 */
#include "sound_source.h"

#include <cctype>
#include <cmath>

#include <fmt/format.h>

#include "source_lines.h"

namespace bake {
namespace {

std::optional<Wave> WaveNamed(std::string_view word) {
    if (word == "sine")
        return Wave::Sine;
    if (word == "square")
        return Wave::Square;
    if (word == "saw")
        return Wave::Saw;
    if (word == "triangle")
        return Wave::Triangle;
    if (word == "noise")
        return Wave::Noise;
    return std::nullopt;
}

double NonNegative(SourceLine& line, std::string_view what) {
    const double value = line.Number(what);
    if (value < 0)
        line.Fail(fmt::format("'{}' cannot be negative", what));
    return value;
}

double Frequency(SourceLine& line, std::string_view what) {
    const double value = line.Positive(what);
    if (value > 20000)
        line.Fail(fmt::format("'{}' of {} Hz is above hearing", what, value));
    return value;
}

// Peeks, so the word stays for the next read. A sign does not count: in `pitch 440 -5` the `-5` is
// taken as the next key and refused there. The cast is needed because `isdigit` is undefined for
// negative chars.
bool NextIsNumber(const SourceLine& line) {
    const std::string next = line.Peek();
    return !next.empty() && (std::isdigit(static_cast<unsigned char>(next[0])) || next[0] == '.');
}

// Keys may come in any order and a repeated key overwrites the earlier value, except that `step`
// precedes `notes`, and `notes` takes the rest of the line.
Layer ParseLayer(SourceLine& line, bool melody) {
    Layer layer;
    const std::string wave = line.Word("a wave (sine, square, saw, triangle, noise)");
    const std::optional<Wave> kind = WaveNamed(wave);
    // The dereference below relies on `Fail` not returning.
    if (!kind)
        line.Fail(fmt::format("'{}' is not a wave; write sine, square, saw, triangle or noise", wave));
    layer.wave = *kind;
    double step = 0;
    bool pitchGiven = false;
    bool cutoffEndGiven = false;
    while (!line.AtEnd()) {
        const std::string key = line.Word("a key");
        if (key == "gain") {
            layer.gain = NonNegative(line, "gain");
        } else if (key == "start") {
            layer.start = NonNegative(line, "start");
        } else if (key == "attack") {
            layer.attack = NonNegative(line, "attack");
        } else if (key == "hold") {
            layer.hold = NonNegative(line, "hold");
        } else if (key == "decay") {
            layer.decay = line.Positive("decay");
        } else if (key == "pitch") {
            // One number sets both ends: `pitch 440` gives 440 and 440, `pitch 800 200` gives 800
            // and 200.
            layer.pitch = layer.pitchEnd = Frequency(line, "pitch");
            if (NextIsNumber(line))
                layer.pitchEnd = Frequency(line, "pitch");
            pitchGiven = true;
        } else if (key == "filter") {
            const std::string type = line.Word("low, high or band");
            if (type == "low")
                layer.filter = FilterKind::Low;
            else if (type == "high")
                layer.filter = FilterKind::High;
            else if (type == "band")
                layer.filter = FilterKind::Band;
            else
                line.Fail(fmt::format("a filter is low, high or band, not '{}'", type));
            layer.cutoff = layer.cutoffEnd = Frequency(line, "cutoff");
            if (NextIsNumber(line)) {
                layer.cutoffEnd = Frequency(line, "cutoff");
                cutoffEndGiven = true;
            }
        } else if (key == "q") {
            layer.q = line.Positive("q");
            if (layer.q > 30)
                line.Fail("'q' above 30 rings without end");
        } else if (key == "drive") {
            layer.drive = NonNegative(line, "drive");
        } else if (key == "wobble") {
            layer.wobbleRate = line.Positive("a wobble rate");
            layer.wobbleDepth = NonNegative(line, "a wobble depth");
            if (layer.wobbleDepth > 1)
                line.Fail("a wobble depth lies between 0 and 1");
        } else if (key == "repeat") {
            layer.repeats = line.Integer("a count");
            if (layer.repeats < 1 || layer.repeats > 1000)
                line.Fail("'repeat' takes a count from 1 to 1000");
            if (line.Word("'every'") != "every")
                line.Fail("'repeat' is written 'repeat N every SECONDS'");
            layer.every = line.Positive("'every'");
        } else if (key == "jitter") {
            layer.jitter = NonNegative(line, "jitter");
            if (layer.jitter > 1)
                line.Fail("'jitter' lies between 0 and 1");
        } else if (melody && key == "step") {
            step = line.Positive("step");
        } else if (melody && key == "notes") {
            // Note times are fixed as they are read, so the step must be known by now.
            if (step <= 0)
                line.Fail("a melody gives its 'step' before its notes");
            // Counts slots, rests and holds included. With step 0.25, `C4 - . E4` gives C4 at 0
            // lasting 0.5 and E4 at 0.75 lasting 0.25.
            int index = 0;
            while (!line.AtEnd()) {
                const std::string word = line.Word("a note");
                if (word == "-") {
                    // The last note has to end where this slot begins, so `C4 . -` is refused. The
                    // 1e-9 absorbs rounding from repeated additions of `step`.
                    if (layer.notes.empty() || layer.notes.back().start + layer.notes.back().length <
                                                   index * step - 1e-9)
                        line.Fail("'-' holds a note, but no note comes right before it");
                    layer.notes.back().length += step;
                } else if (word != ".") {
                    const std::optional<double> frequency = NoteFrequency(word);
                    if (!frequency)
                        line.Fail(fmt::format("'{}' is not a note (write C4, F#3, Bb2, '-' or '.')", word));
                    layer.notes.push_back({index * step, step, *frequency});
                }
                ++index;
            }
            // Catches a line of rests alone; the check after the loop covers a missing `notes`
            // key.
            if (layer.notes.empty())
                line.Fail("a melody needs at least one note");
        } else {
            line.Fail(fmt::format("'{}' is not something a {} has", key, line.Keyword()));
        }
    }
    if (melody && layer.notes.empty())
        line.Fail("a melody needs 'step' and 'notes'");
    // Noise needs no pitch, and a melody takes its pitches from its notes.
    if (layer.wave != Wave::Noise && !pitchGiven && !melody)
        line.Fail(fmt::format("a {} layer needs 'pitch'", wave));
    // Matters when no `filter` was given: the end then follows the layer's default cutoff.
    if (!cutoffEndGiven)
        layer.cutoffEnd = layer.cutoff;
    return layer;
}

}  // namespace

// Takes a capital A to G, an optional # or b, and one octave digit from 0 to 8; anything else
// gives an empty result.
std::optional<double> NoteFrequency(std::string_view name) {
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G')
        return std::nullopt;
    int semitone = kSemitones[name[0] - 'A'];
    std::size_t i = 1;
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        --semitone;
        ++i;
    }
    // The length test comes first and guards `name[i]`: for `C#`, i is already 2, past the end.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8')
        return std::nullopt;
    const int octave = name[i] - '0';
    // Semitones from A4 (440 Hz). C4 gives 0 - 9 = -9, about 261.6 Hz; F#3 gives 6 - 9 - 12 = -15,
    // about 185 Hz. B#3 needs no special case, as its 12 semitones land on C4.
    const int fromA4 = semitone - 9 + (octave - 4) * 12;
    return 440.0 * std::pow(2.0, fromA4 / 12.0);
}

SoundSource ParseSound(std::string_view file, std::string_view text) {
    SoundSource sound;
    sound.file = file;
    // A non-const reference, since reading a statement advances its line.
    for (SourceLine& line : SplitLines(file, text)) {
        const std::string& key = line.Keyword();
        if (key == "length") {
            sound.length = line.Positive("seconds");
            if (sound.length > 120)
                line.Fail("a sound is at most 120 seconds long");
        } else if (key == "rate") {
            sound.rate = line.Integer("samples a second");
            if (sound.rate < 8000 || sound.rate > 96000)
                line.Fail("'rate' lies between 8000 and 96000");
        } else if (key == "loop") {
            const std::string word = line.Word("'on' or 'off'");
            if (word != "on" && word != "off")
                line.Fail(fmt::format("'loop' is 'on' or 'off', not '{}'", word));
            sound.loop = word == "on";
        } else if (key == "seed") {
            // The cast wraps a negative seed, so -1 becomes 4294967295.
            sound.seed = static_cast<std::uint32_t>(line.Integer("a seed"));
        } else if (key == "layer" || key == "melody") {
            sound.layers.push_back(ParseLayer(line, key == "melody"));
        } else {
            line.Fail(fmt::format("'{}' is not a statement of a sound", key));
        }
        line.End();
    }
    // Statements may come in any order, so a missing one shows only after the last line; the
    // message names just the file, as no single line is at fault.
    if (sound.length <= 0)
        throw BakeError(fmt::format("{}: a sound needs a 'length'", file));
    if (sound.layers.empty())
        throw BakeError(fmt::format("{}: a sound needs at least one layer or melody", file));
    return sound;
}

}  // namespace bake
