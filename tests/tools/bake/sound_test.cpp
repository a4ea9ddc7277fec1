/*
 * Runs sound recipes through parsing, synthesis and WAV writing, and checks loudness, length,
 * repeatability, loop wrap and note pitch. The first test takes its recipes from the content
 * folder and reads the written WAV back, while the loudness and loop tests look straight at the
 * synthesised samples.
 */
#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>

#include "sound_source.h"
#include "source_lines.h"
#include "synth.h"
#include "tools/bake/content_files.h"

namespace bake {
namespace {

// Takes magnitudes, so a trough counts as much as a crest. With no samples it returns 0.
float Peak(const Samples& samples) {
    float peak = 0;
    for (float v : samples.values)
        peak = std::max(peak, std::fabs(v));
    return peak;
}

TEST(SoundTest, NoContentSoundClips) {
    // 10^(-0.05) is about 0.891, so the clip's peak must lie between about 0.713 (0.8 of it) and
    // 0.891.
    const float limit = static_cast<float>(std::pow(10.0, -1.0 / 20));  // -1 dBFS
    const std::vector<std::string> files = ContentFiles("sounds", ".sound");
    // Without a minimum count, an empty list would skip the loop and pass.
    ASSERT_GE(files.size(), 11u);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const SoundSource source = ParseSound(file, ReadFile(file));
        // Through the file the game reads, 16-bit rounding included.
        const Samples samples = ReadWav(WriteWav(Synthesise(source)), file);
        EXPECT_EQ(samples.rate, source.rate);
        // A partial last sample counts as a whole one: 0.25 s at a rate of 1001 is 250.25, so 251
        // samples.
        EXPECT_EQ(samples.values.size(), static_cast<std::size_t>(std::ceil(source.length * source.rate)));
        const float peak = Peak(samples);
        EXPECT_LT(peak, limit);
        EXPECT_GT(peak, limit * 0.8f) << "normalised up to just under the limit";
    }
}

TEST(SoundTest, ALoudRecipeIsBroughtDownAndAQuietOneUp) {
    for (const char* recipe : {"length 0.5\nlayer square pitch 80 gain 60 decay 0.4 drive 4\n"
                               "layer noise gain 90 decay 0.3\n",
                               "length 0.3\nlayer sine pitch 440 gain 0.001 decay 0.2\n"}) {
        const Samples samples = Synthesise(ParseSound("loud.sound", recipe));
        EXPECT_NEAR(Peak(samples), std::pow(10.0, kPeakDecibels / 20), 1e-3) << recipe;
    }
}

TEST(SoundTest, TheSameRecipeGivesTheSameBytes) {
    const std::string file = ContentPath("sounds/machinegun.sound");
    const std::string text = ReadFile(file);
    EXPECT_EQ(WriteWav(Synthesise(ParseSound(file, text))), WriteWav(Synthesise(ParseSound(file, text))));
}

TEST(SoundTest, ALoopWrapsItsTailsToTheStart) {
    // Three rests of 0.25 s put the A4 at 0.75 s, so sample 100 holds sound only if the tail
    // wrapped.
    const std::string melody = "length 1\nmelody sine step 0.25 decay 0.5 notes . . . A4\n";
    const Samples looped = Synthesise(ParseSound("loop.sound", melody + "loop on\n"));
    const Samples cut = Synthesise(ParseSound("cut.sound", melody + "loop off\n"));
    // The last note rings on past the end: the loop hears it at its start, the one-shot
    // does not.
    EXPECT_GT(std::fabs(looped.values[100]), 0.01f);
    EXPECT_LT(std::fabs(cut.values[100]), 1e-4f);
}

TEST(SoundTest, NotesHaveTheirPitch) {
    EXPECT_DOUBLE_EQ(*NoteFrequency("A4"), 440.0);
    // C4 is nine semitones below A4: 440 * 2^(-9/12) = 261.626.
    EXPECT_NEAR(*NoteFrequency("C4"), 261.626, 1e-3);
    EXPECT_NEAR(*NoteFrequency("F#3"), 184.997, 1e-3);
    EXPECT_NEAR(*NoteFrequency("Bb2"), 116.541, 1e-3);
    // A letter outside the scale, a missing octave and a surplus digit each give an empty result.
    EXPECT_FALSE(NoteFrequency("H4"));
    EXPECT_FALSE(NoteFrequency("A"));
    EXPECT_FALSE(NoteFrequency("A44"));
}

TEST(SoundTest, BrokenWavNamesTheFile) {
    for (const std::string& bytes : {std::string("RIFF0000WAVE"), std::string("not a wav at all")}) {
        try {
            ReadWav(bytes, "sounds/broken.wav");
            FAIL() << "no error";
        } catch (const BakeError& e) {
            EXPECT_NE(std::string(e.what()).find("sounds/broken.wav"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace bake
