#pragma once
/// The experience bar of the in-game HUD: the progress towards the next tier as a
/// filled image and the tier as a two-digit label. `PlayerExperienceViewHelper` wires
/// the rules to the player's experience; `DefaultPlayerExperienceGUIHelper` draws.

#include "base/ref.h"
#include "core/views/i_player_experience_view_helper.h"
#include "core/views/player_experience_view_controller.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage::ui {
class Image;
class Text;
}  // namespace stage::ui

namespace varnholt::kestrane::core::stage_helpers {

class PlayerExperienceHelper;

class PlayerExperienceViewHelper : public ::stage::Component, public IPlayerExperienceViewHelper {
public:
    /// Raises "The Player Experience Helper has not been found in the scene." without one.
    void Awake() override;
    void OnEnable() override;

protected:
    PlayerExperienceViewController playerExperienceViewController_;
    base::Ref<PlayerExperienceHelper> playerExperienceHelper_;
};

class DefaultPlayerExperienceGUIHelper : public PlayerExperienceViewHelper {
public:
    static void Describe(::stage::Schema<DefaultPlayerExperienceGUIHelper>& schema);
    void UpdateExperienceProgress(float progress) override;
    void UpdateExperienceTier(int tier) override;

private:
    base::Ref<::stage::ui::Image> playerExperienceProgressImage_;
    base::Ref<::stage::ui::Text> playerExperienceTierText_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
