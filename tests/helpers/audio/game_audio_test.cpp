/*
 * Runs the button tap and music helpers on a small stage, and once in a whole battle on a shipped
 * arena, to check what plays, how loud and from which position. The fixture adds silent clips and
 * a start-up scene that pairs an audio source with each helper; tests change scenes through Load,
 * which also ticks one frame, and then read the sources. Both helpers must outlive a change of
 * scene, so tests hold on to them across loads.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "../games/shipped_arena.h"
#include "helpers/audio/game_audio_helper.h"
#include "helpers/audio/game_music_helper.h"
#include "stage/audio/audio.h"
#include "stage/audio/audio_source.h"
#include "stage/world/content.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace helpers = varnholt::kestrane::core::stage_helpers;

namespace {

constexpr float kFrame = 1.0f / 60;

// Value-initialised samples are zero, so the clip is silent but has a real length for playback to
// move through: 0.1 s at 8000 samples a second gives 800 samples.
stage::AudioClip Silence(const char* name, float seconds) {
    return stage::AudioClip(name, 8000, 1,
                            std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 8000)));
}

class GameAudio : public ::testing::Test {
protected:
    GameAudio() {
        stage.Get<stage::Audio>().AddClip("tap", Silence("tap", 0.1f));
        stage.Get<stage::Audio>().AddClip("music", Silence("music", 8));
        // With playOnAwake off, a source that plays was started by its helper and not by the scene
        // load.
        stage.GetContent().AddText("scenes/preload.json", R"({"objects": [
            {"name": "Tap", "components": [{"type": "AudioSource", "fields": {"clip": "tap", "playOnAwake": false}},
                                           {"type": "GameAudioHelper", "fields": {"tapAudioSource": "Tap"}}]},
            {"name": "Music", "components": [
                {"type": "AudioSource", "fields": {"clip": "music", "loop": true, "playOnAwake": false}},
                {"type": "GameMusicHelper", "fields": {"gameMusicAudioSource": "Music"}}]}]})");
        // These scenes hold nothing but a room, so a Tap or Music object found after loading one
        // was carried over from the start-up scene.
        for (const char* name : {"main_menu", "main_menu_vr", "arena"})
            stage.GetContent().AddText(std::string("scenes/") + name + ".json",
                                       R"({"objects": [{"name": "Room"}]})");
    }

    void Load(const char* scene, stage::LoadMode mode = stage::LoadMode::Single) {
        stage.GetScenes().LoadNow(scene, mode);
        stage.Tick(kFrame);
    }
    // Looks the object up by name on each call and does not check for null: a scene with a Music
    // object must have been loaded first.
    stage::AudioSource& Music() { return *stage.Find("Music")->GetComponent<stage::AudioSource>(); }

    stage::Stage stage;
};

TEST_F(GameAudio, TheFirstTapIsKeptAndALaterCopyDestroysItself) {
    Load("preload");
    helpers::GameAudioHelper* first = helpers::GameAudioHelper::Instance(stage);
    ASSERT_NE(first, nullptr);
    stage::AudioSource& tap = *stage.Find("Tap")->GetComponent<stage::AudioSource>();
    EXPECT_FALSE(tap.IsPlaying());

    helpers::GameAudioHelper::PlayButtonTap(stage);
    // Half of the 0.1 s clip: the tap still sounds and its position has left zero, so the restart
    // below can be seen.
    stage.Tick(0.05f);
    EXPECT_TRUE(tap.IsPlaying());
    first->PlayButtonTap();  // a second press starts the tap over
    EXPECT_FLOAT_EQ(tap.Time(), 0.0f);

    Load("preload");  // the start-up scene again, as before each battle
    EXPECT_EQ(helpers::GameAudioHelper::Instance(stage), first);
    // The reload brought in a second Tap and Music; by the end of Load's one tick the copies must
    // be gone.
    EXPECT_EQ(stage.FindObjectsOfType<helpers::GameAudioHelper>().size(), 1u);
    EXPECT_EQ(stage.FindObjectsOfType<helpers::GameMusicHelper>().size(), 1u);
    Load("arena");
    EXPECT_EQ(helpers::GameAudioHelper::Instance(stage), first);
    EXPECT_EQ(stage.Log().ErrorCount(), 0u);
}

TEST_F(GameAudio, WithoutTheStartUpSceneATapIsSilentAndHarmless) {
    Load("arena");
    helpers::GameAudioHelper::PlayButtonTap(stage);
    EXPECT_EQ(stage.Log().ErrorCount(), 0u);
}

TEST_F(GameAudio, MusicPlaysAtItsVolumeStopsAndRestartsOnlyOnTheMenu) {
    Load("preload");
    helpers::GameMusicHelper& music = *helpers::GameMusicHelper::Instance(stage);
    EXPECT_TRUE(Music().IsPlaying());
    // Neither the scene nor the test sets a volume here, so 0.9 is the helper's own default.
    EXPECT_FLOAT_EQ(Music().Volume(), 0.9f);
    EXPECT_FLOAT_EQ(music.GetMasterVolume(), 0.9f);

    stage.Tick(0.5f);
    const float playedFor = Music().Time();
    Load("main_menu");  // playing already: it goes on where it was
    // A restart would leave the position near one frame, about 0.017 s, far below the 0.5 s
    // already played.
    EXPECT_GT(Music().Time(), playedFor);

    music.StopMusic();
    Load("arena");
    EXPECT_FALSE(Music().IsPlaying());
    // The menu comes back under either of its names.
    for (const char* menu : {"main_menu_vr", "main_menu"}) {
        SCOPED_TRACE(menu);
        Load(menu);
        EXPECT_TRUE(Music().IsPlaying());
        EXPECT_LT(Music().Time(), 0.1f);
        // Stops again so that the second menu name also starts from silence; music still playing
        // would pass without a restart.
        music.StopMusic();
    }
}

TEST_F(GameAudio, TheSceneSetsTheMusicVolume) {
    stage.GetContent().AddText("scenes/quiet.json", R"({"objects": [
        {"name": "Music", "components": [
            {"type": "AudioSource", "fields": {"clip": "music", "loop": true, "playOnAwake": false}},
            {"type": "GameMusicHelper", "fields": {"gameMusicAudioSource": "Music", "masterVolume": 0.4}}]}]})");
    Load("quiet");
    EXPECT_FLOAT_EQ(Music().Volume(), 0.4f);
}

// The shipped start-up scene: the music stops when the game is built and comes back with
// the menu the game returns to.
TEST(GameMusicInAGame, StopsForTheBattleAndPlaysAgainOnTheMenu) {
    stage::Stage stage(shipped_arena::Options());
    stage.Log().ClearSinks();
    shipped_arena::AddContent(stage);
    game::ConfiguredBattle battle(stage);
    game::BattleSettings settings;
    settings.arenaScene = shipped_arena::kScene;
    battle.Load(settings);
    stage.Tick(kFrame);
    helpers::GameMusicHelper* music = helpers::GameMusicHelper::Instance(stage);
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->IsPlaying());
    ASSERT_NE(helpers::GameAudioHelper::Instance(stage), nullptr);

    battle.Create();
    // At most 900 frames, or 15 s of stage time, so a battle that never starts fails the assertion
    // below and does not hang.
    for (int frame = 0; frame < 900 && !battle.IsRunning(); ++frame)
        stage.Tick(kFrame);
    ASSERT_TRUE(battle.IsRunning());
    EXPECT_FALSE(music->IsPlaying());

    battle.End();
    for (int frame = 0; frame < 300 && !battle.HasEnded(); ++frame)
        stage.Tick(kFrame);
    ASSERT_TRUE(battle.HasEnded());
    EXPECT_EQ(helpers::GameMusicHelper::Instance(stage), music);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(stage.Log().ErrorCount(), 0u);
}

}  // namespace
