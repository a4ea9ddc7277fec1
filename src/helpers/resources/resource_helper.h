#pragma once
/// A team resource on the stage, beside the team component on the team's object:
/// `OilResourceHelper` ("oil") and `ProvisionsResourceHelper` ("provisions"). Each
/// earns its basic reward of 2 plus the round-end reward at every round end while the
/// game runs, and is reset to 0 when a game starts. The team changes it through
/// `ITeamHelper::AddResourceDelta`.
///
/// It follows the turn order and the game state found in the scene when it is
/// enabled; `HandleGameCreated` finds them again and enables it, for a game whose turn
/// order arrived after the team (a networked game). The game's end lets them go.
///
/// `ResourceCostHelper` is one cost entry of a deployable unit kind: a resource name
/// and an amount, both scene fields.

#include <string>

#include "base/event.h"
#include "base/ref.h"
#include "core/resources/i_resource_cost_helper.h"
#include "core/resources/i_resource_helper.h"
#include "core/resources/resource_controller.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

class GameManagerHelper;
class TeamHelper;

class ResourceHelper : public ::stage::Component, public IResourceHelper {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    /// The game has been created: follow its turn order and state from now on. Heard
    /// from the game manager's `OnGameCreated`, so that a team that arrives before the
    /// turn order (online) still earns.
    void HandleGameCreated();

    std::string GetResourceName() override { return resourceName_; }
    void AddDelta(int delta) override { controller_.Add(delta); }
    int GetValue() override { return controller_.GetValue(); }
    int GetBasicReward() override { return basicRewardValue_; }
    int GetRoundEndReward() override { return controller_.GetRoundEndReward(); }
    int GetCommandPoints() override { return controller_.GetCommandPoints(); }
    void HandleResourceValueChanged(int value) override { valueChanged_.Raise(value); }
    ResourceValueChangedHandler& OnResourceValueChanged() override { return valueChanged_; }

protected:
    ResourceHelper(std::string name, ResourceRules rules)
        : resourceName_(std::move(name)), controller_(rules) {}

private:
    void AttachToGame();

    std::string resourceName_;
    int basicRewardValue_ = 2;
    base::Ref<TeamHelper> teamHelper_;
    base::Ref<GameManagerHelper> gameManagerHelper_;
    base::HandlerId gameCreatedSubscription_{};
    ResourceValueChangedHandler valueChanged_;
    ResourceController controller_;
};

class OilResourceHelper : public ResourceHelper {
public:
    static void Describe(::stage::Schema<OilResourceHelper>&) {}
    OilResourceHelper() : ResourceHelper("oil", OilRules()) {}
};

class ProvisionsResourceHelper : public ResourceHelper {
public:
    static void Describe(::stage::Schema<ProvisionsResourceHelper>&) {}
    ProvisionsResourceHelper() : ResourceHelper("provisions", ProvisionsRules()) {}
};

class ResourceCostHelper : public ::stage::Component, public IResourceCostHelper {
public:
    static void Describe(::stage::Schema<ResourceCostHelper>& schema);
    std::string GetResourceName() override { return resourceName_; }
    int GetValue() override { return resourceCostValue_; }

private:
    std::string resourceName_;
    int resourceCostValue_ = 0;
};

}  // namespace varnholt::kestrane::core::stage_helpers
