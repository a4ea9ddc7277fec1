/*
 * Checks sound from the file's bytes to the mixed output: decoding, lookup by name, playback time
 * and what reaches each ear. The sounds are made in memory by Wav and Square, so no recorded file
 * is needed. Timing tests run without a device and count stage ticks until a source stops.
 * Loopback tests open an output that can be read back, start their sources, tick the stage once
 * and then measure the peak of each channel in the rendered samples.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "stage/audio/audio.h"
#include "stage/audio/audio_source.h"
#include "stage/render/camera.h"
#include "stage/world/object.h"
#include "stage/world/transform.h"
#include "support/temp_folder.h"

namespace stage {
namespace {

constexpr float kFrame = 1.0f / 60;

/// A WAV file's bytes, with the format chunk as given.
std::vector<std::byte> Wav(int format, int channels, int rate, int bits, std::vector<std::uint8_t> data) {
    std::vector<std::uint8_t> out;
    // Writes the lowest byte first, as WAV requires, whatever the byte order of the machine: 36
    // becomes 36, 0, 0, 0.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint32_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>(t[i]));
    };
    tag("RIFF");
    // The RIFF size leaves out its own 8 bytes of tag and size. What remains is 4 for "WAVE", 24
    // for the format chunk and 8 for the data chunk's header, 36 in all, plus the data.
    u32(static_cast<std::uint32_t>(36 + data.size()));
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(static_cast<std::uint32_t>(format));
    u16(static_cast<std::uint32_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    // Bytes per second, then bytes per frame over all channels: 24-bit stereo at 8000 Hz gives
    // 48000 and 6.
    u32(static_cast<std::uint32_t>(rate * channels * bits / 8));
    u16(static_cast<std::uint32_t>(channels * bits / 8));
    u16(static_cast<std::uint32_t>(bits));
    tag("data");
    u32(static_cast<std::uint32_t>(data.size()));
    for (std::uint8_t b : data)
        out.push_back(b);
    std::vector<std::byte> bytes;
    for (std::uint8_t b : out)
        bytes.push_back(std::byte{b});
    return bytes;
}

/// A full-scale square wave, mono, `seconds` long.
AudioClip Square(float seconds, int rate = 8000, float hertz = 200) {
    // The count is cut to whole samples: 0.5 s at 8000 Hz is 4000.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * static_cast<float>(rate)));
    // At the default rate a period is 8000 / 200 = 40 samples, 20 high and 20 low. Even at 48000
    // Hz the product i * hertz stays below 2^24 for one second, so the float holds it exactly.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] =
            std::fmod(static_cast<float>(i) * hertz / static_cast<float>(rate), 1.0f) < 0.5f ? 32767 : -32767;
    return AudioClip("square", rate, 1, std::move(samples));
}

TEST(AudioClip, DecodesTheWavEncodingsTheBakeToolWrites) {
    struct Case {
        const char* what;
        std::vector<std::byte> bytes;
        int channels;
        std::vector<std::int16_t> samples;
    };
    // The float's bytes are copied in the machine's own order, while the file wants the lowest
    // first, so this case counts on a little-endian machine.
    float half = 0.5f;
    std::uint8_t f[4];
    std::memcpy(f, &half, 4);
    // Every encoding ends up as 16-bit samples. Unsigned 8-bit has its zero at 128, so 255 becomes
    // 127 * 256 and 0 becomes -128 * 256. Of 24 bits the upper 16 remain: 0x400011 becomes 0x4000.
    // The float 0.5 becomes 0.5 * 32768 = 16384.
    const Case cases[] = {
        {"16-bit mono", Wav(1, 1, 8000, 16, {0x00, 0x40, 0x00, 0xC0}), 1, {0x4000, -0x4000}},
        {"8-bit unsigned", Wav(1, 1, 8000, 8, {128, 255, 0}), 1, {0, 127 * 256, -128 * 256}},
        {"24-bit stereo", Wav(1, 2, 8000, 24, {0x11, 0x00, 0x40, 0x22, 0x00, 0x80}), 2, {0x4000, -0x8000}},
        {"32-bit float", Wav(3, 1, 8000, 32, {f[0], f[1], f[2], f[3]}), 1, {16384}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const AudioClip clip = AudioClip::FromWav("tap.wav", c.bytes);
        EXPECT_EQ(clip.Channels(), c.channels);
        EXPECT_EQ(std::vector<std::int16_t>(clip.Samples().begin(), clip.Samples().end()), c.samples);
    }
    // 16000 bytes are 4000 frames of two 2-byte samples, which is one second at 4000 Hz. A length
    // that ignored the channels would be 2.
    const AudioClip second =
        AudioClip::FromWav("s.wav", Wav(1, 2, 4000, 16, std::vector<std::uint8_t>(16000)));
    EXPECT_FLOAT_EQ(second.Length(), 1.0f);
}

TEST(AudioClip, ABrokenFileIsAnErrorThatNamesIt) {
    const auto whole = Wav(1, 1, 8000, 16, {1, 2, 3, 4});
    // The header still promises 4 bytes of data while only 2 are left.
    const std::vector<std::byte> truncated(whole.begin(), whole.end() - 2);
    const std::vector<std::byte> text(7, std::byte{'x'});
    struct Case {
        const char* what;
        std::vector<std::byte> bytes;
        const char* message;
    };
    // Each message must give the actual cause, with the values found in the header. The surround
    // case also has too little data for one frame of six channels, yet the channel count is what
    // must be reported.
    const Case cases[] = {
        {"not a WAV", text, "not a WAV file"},
        {"truncated", truncated, "runs past the end"},
        {"compressed", Wav(2, 1, 8000, 4, {1, 2}), "unsupported encoding (format 2, 4 bits)"},
        {"surround", Wav(1, 6, 8000, 16, {0, 0}), "6 channels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            AudioClip::FromWav("sounds/boom.wav", c.bytes);
            ADD_FAILURE() << "no error";
        } catch (const AudioError& e) {
            // The name given to FromWav must stand in front of the cause, so that a log line leads
            // to the file.
            EXPECT_NE(std::string(e.what()).find("sounds/boom.wav: "), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(Audio, ClipsAreReadFromContentOnceAndAMissingOneIsNamed) {
    testing_support::TempFolder folder;
    std::filesystem::create_directories(folder / "sounds");
    const auto bytes = Wav(1, 1, 8000, 16, std::vector<std::uint8_t>(800));
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the stage reads it.
    std::ofstream(folder / "sounds" / "tap.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    StageOptions options;
    options.contentRoot = folder.Path();
    Stage stage(options);
    Audio& audio = stage.Get<Audio>();
    const auto tap = audio.Clip("tap");
    // 800 bytes are 400 samples of 16 bits, 0.05 s at 8000 Hz.
    EXPECT_FLOAT_EQ(tap->Length(), 0.05f);
    // Compares pointers: the second request must return the same clip, not an equal one read
    // again.
    EXPECT_EQ(audio.Clip("tap"), tap);
    try {
        // A name may hold subfolders; it is looked up below "sounds" with ".wav" added.
        audio.Clip("music/menu");
        ADD_FAILURE() << "no error";
    } catch (const AudioError& e) {
        EXPECT_NE(std::string(e.what()).find("sounds/music/menu.wav: cannot open"), std::string::npos)
            << e.what();
    }
    EXPECT_THROW(audio.Clip("../tap"), AudioError);
}

// Members are initialised in the order they are declared, and both references come out of the
// stage, so the stage must stay first.
struct SilentAudio : ::testing::Test {
    Stage stage;
    Audio& audio = stage.Get<Audio>();
    AudioSource& source = stage.CreateObject("Speaker").AddComponent<AudioSource>();

    /// Frames until the source stops, at most `limit`.
    int FramesPlayed(int limit = 1000) {
        // The frame in which the source stops is counted too. The limit ends the loop for a source
        // that would never stop, such as a looping one.
        int frames = 0;
        while (source.IsPlaying() && frames < limit) {
            stage.Tick(kFrame);
            ++frames;
        }
        return frames;
    }
};

TEST_F(SilentAudio, ASoundPlaysForItsLengthOnTheGameClockWithoutADevice) {
    ASSERT_FALSE(audio.HasDevice());
    source.SetClip(std::make_shared<const AudioClip>(Square(0.5f)));
    source.Play();
    // 0.5 s at 60 frames a second is 30 frames. The tolerance of one allows for rounding in the
    // sum of the frame times.
    EXPECT_NEAR(FramesPlayed(), 30, 1);
    source.SetPitch(2);
    source.Play();
    EXPECT_NEAR(FramesPlayed(), 15, 1);
    stage.GetClock().SetTimeScale(0.5f);
    // Pitch goes back to 1 first, because pitch 2 at half time scale would cancel out and give 30
    // frames again.
    source.SetPitch(1);
    source.Play();
    EXPECT_NEAR(FramesPlayed(), 60, 1);  // half speed: twice the frames
}

TEST_F(SilentAudio, PausesHoldTheTimeAndLoopsWrapIt) {
    source.SetClip(std::make_shared<const AudioClip>(Square(0.5f)));
    source.SetLoop(true);
    source.Play();
    // Six ticks make 0.6 s, which a loop of 0.5 s wraps to 0.1 s.
    for (int i = 0; i < 6; ++i)
        stage.Tick(0.1f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.1f, 1e-4);
    // Three separate pauses follow, on the source, on all audio and on the stage, with one tick
    // under each. The time must stay at 0.1 s through all of them and then move on by a single
    // tick to 0.2 s.
    source.Pause();
    stage.Tick(0.1f);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.IsPaused());
    source.UnPause();
    audio.SetPausedAll(true);
    stage.Tick(0.1f);
    EXPECT_NEAR(source.Time(), 0.1f, 1e-4);
    audio.SetPausedAll(false);
    stage.SetPaused(true);  // the application put away
    stage.Tick(0.1f);
    EXPECT_NEAR(source.Time(), 0.1f, 1e-4);
    stage.SetPaused(false);
    stage.Tick(0.1f);
    EXPECT_NEAR(source.Time(), 0.2f, 1e-4);
    // Unlike a pause, a stop also sets the time back to the start.
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0);
}

TEST(AudioScene, ASourcePlaysOnAwakeAndAMissingClipIsLoggedWithItsName) {
    Stage stage;
    // Keeps the expected error out of the test output; the log still records it for the checks
    // below.
    stage.Log().ClearSinks();
    // The clip has to be known before the scene loads, because the sources look up their clips and
    // start playing during the load.
    stage.Get<Audio>().AddClip("tap", Square(0.1f));
    stage.GetScenes().LoadFromText("menu", R"({"objects": [
        {"name": "Tap", "components": [{"type": "AudioSource", "fields": {"clip": "tap", "volume": 0.5}}]},
        {"name": "Music", "components": [{"type": "AudioSource", "fields": {"clip": "music", "loop": true}}]}]})");
    auto* tap = stage.Find("Tap")->GetComponent<AudioSource>();
    EXPECT_TRUE(tap->IsPlaying());
    EXPECT_FLOAT_EQ(tap->Volume(), 0.5f);
    // Stops the test here if the count is wrong, since the next line reads the first error.
    ASSERT_EQ(stage.Log().ErrorCount(), 1u);
    EXPECT_NE(stage.Log().Errors()[0].find("sounds/music.wav"), std::string::npos) << stage.Log().Errors()[0];
    EXPECT_FALSE(stage.Find("Music")->GetComponent<AudioSource>()->IsPlaying());
}

/// Peak of each channel over a rendered stretch.
std::array<float, 2> Peaks(const std::vector<float>& samples) {
    // Starts at zero. The samples alternate left and right, so even indices go to peak[0] and odd
    // ones to peak[1].
    std::array<float, 2> peak{};
    for (std::size_t i = 0; i < samples.size(); ++i)
        peak[i % 2] = std::max(peak[i % 2], std::abs(samples[i]));
    return peak;
}

TEST(AudioLoopback, ALoudMixStaysWithinFullScale) {
    Stage stage;
    Audio& audio = stage.Get<Audio>();
    ASSERT_TRUE(audio.OpenLoopback(48000));
    auto clip = std::make_shared<const AudioClip>(Square(1.0f, 48000));
    // Twelve full-scale waves in step with each other add up to 12 times full scale, the worst
    // case for the mix.
    for (int i = 0; i < 12; ++i) {
        auto* source = &stage.CreateObject("Gun " + std::to_string(i)).AddComponent<AudioSource>();
        source->SetClip(clip);
        source->Play();
    }
    stage.Tick(kFrame);
    // The mix is scaled by one over the number of sources, which brings that sum back to 1.
    EXPECT_NEAR(audio.MixScale(), 1.0f / 12, 1e-6);
    // 4800 frames are 0.1 s at 48000 Hz, and two channels make 9600 samples, although the clip is
    // mono.
    const auto samples = audio.RenderLoopback(4800);
    ASSERT_EQ(samples.size(), 9600u);
    const auto peak = Peaks(samples);
    for (float p : peak) {
        EXPECT_LE(p, 1.0f);
        EXPECT_GT(p, 0.2f);  // loud, not silenced
    }
}

enum class Ears { Listener, TaggedObject, Camera };

class AudioLoopbackEars : public ::testing::TestWithParam<Ears> {};

TEST_P(AudioLoopbackEars, ASoundInTheWorldIsHeardFromItsSide) {
    Stage stage;
    Audio& audio = stage.Get<Audio>();
    ASSERT_TRUE(audio.OpenLoopback(48000));
    // The decoy's left is where the real ears have their right. If it were chosen as the ears, the
    // louder channel would change sides and the test would fail. The camera case goes without it,
    // because there a camera is meant to be the ears.
    if (GetParam() != Ears::Camera) {  // a camera facing the other way, which must not be the ears
        Object& decoy = stage.CreateObject("Decoy");
        decoy.AddComponent<Camera>();
        decoy.GetTransform().SetEulerAngles({0, -90, 0});
    }
    Object& ears = stage.CreateObject("Ears");
    switch (GetParam()) {
        case Ears::Listener:
            ears.AddComponent<AudioListener>();
            break;
        case Ears::TaggedObject:
            // Here the tag alone must be enough: the object has neither a listener nor a camera.
            ears.SetTag("MainCamera");
            break;
        case Ears::Camera:
            ears.AddComponent<Camera>();
            break;
    }
    ears.GetTransform().SetEulerAngles({0, 90, 0});  // facing +x: the right hand is -z
    Object& speaker = stage.CreateObject("Speaker");
    // Placed on the -z side, so straight to the right of ears that face +x.
    speaker.GetTransform().SetPosition({0, 0, -3});
    auto* source = &speaker.AddComponent<AudioSource>();
    source->SetClip(std::make_shared<const AudioClip>(Square(1.0f, 48000)));
    source->SetSpatialBlend(1);
    source->Play();
    stage.Tick(kFrame);
    const auto peak = Peaks(audio.RenderLoopback(4800));
    // The right channel must be more than twice as loud as the left, so a small difference does
    // not pass.
    EXPECT_GT(peak[1], 2 * peak[0]) << "left " << peak[0] << ", right " << peak[1];
}
// A new kind of ears needs an entry here as well as a case in the switch above, or it is never
// run.
INSTANTIATE_TEST_SUITE_P(Kinds, AudioLoopbackEars,
                         ::testing::Values(Ears::Listener, Ears::TaggedObject, Ears::Camera));

}  // namespace
}  // namespace stage
