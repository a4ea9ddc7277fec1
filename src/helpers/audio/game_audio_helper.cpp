/*
 * Gives button handlers one call that plays the tap through the stage's kept component, and does
 * nothing when that component or its audio source is absent.
 */
#include "helpers/audio/game_audio_helper.h"

#include "helpers/kept_instance.h"
#include "stage/audio/audio_source.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered = ::stage::RegisterComponent<GameAudioHelper>("GameAudioHelper");
}

void GameAudioHelper::Describe(::stage::Schema<GameAudioHelper>& schema) {
    // The cast picks the overload without arguments, because the static one shares its name and
    // the bare address would be ambiguous.
    schema.Field("tapAudioSource", &GameAudioHelper::tapAudioSource_)
        .Method("PlayButtonTap", static_cast<void (GameAudioHelper::*)()>(&GameAudioHelper::PlayButtonTap));
}

GameAudioHelper* GameAudioHelper::Instance(::stage::Stage& stage) {
    return stage.Instance<GameAudioHelper>();
}

void GameAudioHelper::PlayButtonTap(::stage::Stage& stage) {
    if (GameAudioHelper* audio = Instance(stage))
        audio->PlayButtonTap();
}

void GameAudioHelper::PlayButtonTap() {
    if (::stage::AudioSource* tap = tapAudioSource_.Get())
        tap->Play();
}

void GameAudioHelper::Awake() {
    KeepAsInstance(*this);
}

}  // namespace varnholt::kestrane::core::stage_helpers
