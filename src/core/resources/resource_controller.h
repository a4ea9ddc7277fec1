#pragma once
/// The rules of one team resource (oil or provisions): a whole-number value capped at
/// `kMax` and without a floor, reset to 0 when a game starts, and paid at every round
/// end while the game runs and the team, still in the game, is this client's to run.
///
/// The controller follows the turn order's round ends and the game's start and end
/// once `Attach` has handed it its peers; `Detach` (or the game's end) lets them go.
/// It does not own its peers.

#include <string>

#include "base/event.h"
#include "base/ref.h"
#include "core/game_controller/game_event_args.h"
#include "core/turn_controller/turn_event_args.h"

namespace varnholt::kestrane::core {

class IGameControllerHelper;
class IResourceHelper;
class ITeamHelper;
class ITurnControllerHelper;

/// How a resource's income and worth are figured; oil and provisions differ only in
/// what a unit of them is worth in command points.
struct ResourceRules {
    int commandPointsPerUnit = 0;
    float unitRewardMultiplier = 6;
    float basesRewardMultiplier = 3;
};

class ResourceController : public base::Trackable {
public:
    static constexpr int kMax = 200;

    explicit ResourceController(ResourceRules rules) : rules_(rules) {}
    ~ResourceController() override { Detach(); }
    ResourceController(const ResourceController&) = delete;
    ResourceController& operator=(const ResourceController&) = delete;

    void Attach(base::Ref<IResourceHelper> resource, base::Ref<ITurnControllerHelper> turns,
                base::Ref<ITeamHelper> team, base::Ref<IGameControllerHelper> game);
    /// Leaves every event it still follows.
    void Detach();

    /// Adds delta up to `kMax` (no floor) and tells the resource of the new value.
    void Add(int delta);
    int GetValue() const { return value_; }
    /// Income beyond the basic reward: fewer units and more bases earn more.
    int GetRoundEndReward() const;
    int GetCommandPoints() const { return value_ * rules_.commandPointsPerUnit; }

    /// The round-end reward for a team of `units` units owning `bases` bases. A team
    /// without units earns as a team of one: the term grows as units go, and the
    /// count of none has no value of its own.
    static int RoundEndReward(int units, int bases, const ResourceRules& rules);

private:
    void HandleRoundEnd(const RoundEventArgs& args);
    void HandleGameStarted(const GameEventArgs& args);
    void HandleGameEnded(const GameEventArgs& args);

    ResourceRules rules_;
    int value_ = 0;
    base::Ref<IResourceHelper> resource_;
    base::Ref<ITurnControllerHelper> turns_;
    base::Ref<ITeamHelper> team_;
    base::Ref<IGameControllerHelper> game_;
    bool attached_ = false;
};

/// Oil: five command points a unit.
inline ResourceRules OilRules() {
    return {.commandPointsPerUnit = 5};
}
/// Provisions: three command points a unit.
inline ResourceRules ProvisionsRules() {
    return {.commandPointsPerUnit = 3};
}

}  // namespace varnholt::kestrane::core
