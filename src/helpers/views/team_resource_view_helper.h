#pragma once
/// A counter of the in-game HUD that shows one resource (`resourceName`, "oil" or
/// "provisions") of the human team whose turn it is. `TeamResourceViewHelper` wires
/// the rules to the game; `DefaultTeamResourceViewHelper` writes into its label.

#include <string>

#include "base/ref.h"
#include "core/views/game_resource_view_controller.h"
#include "core/views/i_game_resource_view_helper.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage::ui {
class Text;
}

namespace varnholt::kestrane::core::stage_helpers {

class GameControllerHelper;
class TurnControllerHelper;

class TeamResourceViewHelper : public ::stage::Component, public IGameResourceViewHelper {
public:
    /// Raises "The Turn Controller Helper was not found in the scene." or "The Game
    /// Controller Helper was not found in the scene." for the first one missing.
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override { teamResourceViewController_.Destroy(); }

    std::string GetResourceName() override { return resourceName_; }

    const GameResourceViewController& Controller() const { return teamResourceViewController_; }

protected:
    template <class T>
    static void DescribeCounter(::stage::Schema<T>& schema) {
        schema.Field("resourceName", &T::resourceName_);
    }

    GameResourceViewController teamResourceViewController_;
    std::string resourceName_;
    base::Ref<GameControllerHelper> gameControllerHelper_;
    base::Ref<TurnControllerHelper> turnControllerHelper_;
};

class DefaultTeamResourceViewHelper : public TeamResourceViewHelper {
public:
    static void Describe(::stage::Schema<DefaultTeamResourceViewHelper>& schema);
    void UpdateResourceValueView(const std::string& valueText) override;

private:
    base::Ref<::stage::ui::Text> resourceValueText_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
