/*
 * Plays the menu music from one kept component and resumes it when a menu scene loads. Awake
 * decides whether this copy is the kept one, and that flag gates starting, subscribing and
 * unsubscribing. A missing audio source makes the playback calls do nothing and counts as not
 * playing.
 */
#include "helpers/audio/game_music_helper.h"

#include <algorithm>

#include "helpers/kept_instance.h"
#include "stage/audio/audio_source.h"
#include "stage/world/object.h"
#include "stage/world/scenes.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered = ::stage::RegisterComponent<GameMusicHelper>("GameMusicHelper");
}

void GameMusicHelper::Describe(::stage::Schema<GameMusicHelper>& schema) {
    schema.Field("gameMusicAudioSource", &GameMusicHelper::gameMusicAudioSource_)
        .Field("masterVolume", &GameMusicHelper::masterVolume_)
        .Method("StopMusic", &GameMusicHelper::StopMusic);
}

GameMusicHelper* GameMusicHelper::Instance(::stage::Stage& stage) {
    return stage.Instance<GameMusicHelper>();
}

void GameMusicHelper::Awake() {
    // A rejected copy returns before subscribing, so it cannot react to scene loads.
    kept_ = KeepAsInstance(*this);
    if (!kept_)
        return;
    sceneSubscription_ = GetStage().GetScenes().OnSceneLoaded.Add(
        [this](::stage::Scene& scene, ::stage::LoadMode mode) { HandleSceneLoaded(scene, mode); });
}

void GameMusicHelper::Start() {
    if (!kept_)
        return;
    // The volume is set before playback, so the first sound already has it.
    if (::stage::AudioSource* music = gameMusicAudioSource_.Get())
        music->SetVolume(masterVolume_);
    Play();
}

void GameMusicHelper::OnDestroy() {
    if (kept_)
        GetStage().GetScenes().OnSceneLoaded.Remove(sceneSubscription_);
}

void GameMusicHelper::StopMusic() {
    if (::stage::AudioSource* music = gameMusicAudioSource_.Get())
        music->Stop();
}

bool GameMusicHelper::IsPlaying() const {
    const ::stage::AudioSource* music = gameMusicAudioSource_.Get();
    return music && music->IsPlaying();
}

void GameMusicHelper::HandleSceneLoaded(::stage::Scene& scene, ::stage::LoadMode) {
    // Names must match exactly. Music still playing is left alone, so moving between menu scenes
    // does not restart it.
    if (std::ranges::find(kMenuScenes, std::string_view(scene.Name())) != kMenuScenes.end() && !IsPlaying())
        Play();
}

void GameMusicHelper::Play() {
    if (::stage::AudioSource* music = gameMusicAudioSource_.Get())
        music->Play();
}

}  // namespace varnholt::kestrane::core::stage_helpers
