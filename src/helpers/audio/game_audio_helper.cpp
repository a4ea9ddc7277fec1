#include "helpers/audio/game_audio_helper.h"

#include "stage/audio/audio_source.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered = ::stage::RegisterComponent<GameAudioHelper>("GameAudioHelper");
}

void GameAudioHelper::Describe(::stage::Schema<GameAudioHelper>& schema) {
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
    ::stage::Stage& stage = GetStage();
    if (GameAudioHelper* kept = Instance(stage); kept && kept != this) {
        stage.Destroy(Owner());
        return;
    }
    stage.SetInstance(this);
    ::stage::Object* root = &Owner();
    while (root->Parent())
        root = root->Parent();
    stage.KeepAcrossLoads(*root);
}

}  // namespace varnholt::kestrane::core::stage_helpers
