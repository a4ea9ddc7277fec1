#pragma once
/// The menu music. It starts at the component's first frame, stops when a game's build
/// completes (the game manager calls `StopMusic`) and starts again when a menu scene
/// loads. One is kept across scene loads; a later copy (the start-up scene loaded again
/// before the next battle) destroys its own object, so the music never plays twice.
///
/// Scene fields: "gameMusicAudioSource", the source holding the music (looping is the
/// source's own setting; it should not play on wake), and "masterVolume" (0 to 1, the
/// music's volume, 0.9 unless set).

#include <array>
#include <string_view>

#include "base/event.h"
#include "base/ref.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage {
class AudioSource;
class Scene;
class Stage;
enum class LoadMode;
}  // namespace stage

namespace varnholt::kestrane::core::stage_helpers {

class GameMusicHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<GameMusicHelper>& schema);

    /// The scenes whose load restarts the music: the menu under both of its names.
    static constexpr std::array<std::string_view, 2> kMenuScenes{"main_menu", "main_menu_vr"};

    /// The kept component of a stage, or null before one has woken.
    static GameMusicHelper* Instance(::stage::Stage& stage);

    void StopMusic();
    bool IsPlaying() const;
    float GetMasterVolume() const { return masterVolume_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void HandleSceneLoaded(::stage::Scene& scene, ::stage::LoadMode mode);
    void Play();

    base::Ref<::stage::AudioSource> gameMusicAudioSource_;
    float masterVolume_ = 0.9f;
    base::HandlerId sceneSubscription_{};
    bool kept_ = false;
};

}  // namespace varnholt::kestrane::core::stage_helpers
