#pragma once
/// The shared button-tap sound. Every button handler of the menus, views and dialogs
/// plays it first. One is kept across scene loads; a later copy destroys its own object.
///
/// Scene field: "tapAudioSource", the audio source holding the tap clip (flat, not
/// looping, not playing on wake).

#include "base/ref.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage {
class AudioSource;
class Stage;
}  // namespace stage

namespace varnholt::kestrane::core::stage_helpers {

class GameAudioHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<GameAudioHelper>& schema);

    /// The kept component of a stage, or null before one has woken.
    static GameAudioHelper* Instance(::stage::Stage& stage);
    /// Plays the tap of `stage`'s kept component, when there is one. Button handlers
    /// call this: a view shown in a scene of its own, without "preload", stays silent.
    static void PlayButtonTap(::stage::Stage& stage);

    /// Plays the tap from its start (again, when it was playing).
    void PlayButtonTap();

    void Awake() override;

private:
    base::Ref<::stage::AudioSource> tapAudioSource_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
