#pragma once
/// A unit's rank and its command: it counts the unit's kills, promotes it on each
/// kill up to Rank3, and picks the units of its team nearby, of no higher rank, that
/// join its attacks as sub-units. The command range is (rank - 1) x 0.5 x the unit's
/// combat range, so a Rank1 unit commands nobody.

#include <optional>
#include <vector>

#include "base/event.h"
#include "base/ref.h"
#include "core/unit/unit_rank.h"

namespace varnholt::kestrane::core {

class ITeamsHelper;
class IUnitCommandHelper;
class IUnitHelper;

class UnitCommandController : public base::Trackable {
public:
    void SetUnitCommandHelper(base::Ref<IUnitCommandHelper> unitCommandHelper);
    void SetTeamsHelper(base::Ref<ITeamsHelper> teamsHelper);
    /// Also listens to the kills of the unit's weapon (and stops listening to a former one).
    void SetUnitHelper(base::Ref<IUnitHelper> unitHelper);

    base::Ref<IUnitHelper> GetCommandUnit() const { return commandUnit_; }
    void SetCommandUnit(base::Ref<IUnitHelper> commandUnit) { commandUnit_ = std::move(commandUnit); }
    void InitSubUnits(const std::vector<base::Ref<IUnitHelper>>& teamUnits);
    void InitSubUnits();
    std::vector<base::Ref<IUnitHelper>> GetSubUnits(const std::vector<base::Ref<IUnitHelper>>& teamUnits);
    /// From the unit's whole team; empty without a teams helper.
    std::vector<base::Ref<IUnitHelper>> GetSubUnits();
    const std::optional<std::vector<base::Ref<IUnitHelper>>>& GetCurrentSubUnits() const {
        return currentSubUnits_;
    }
    float GetCommandRange();
    void CancelCurrentSubUnits() { currentSubUnits_.reset(); }
    UnitRank GetCurrentRank() const { return unitRank_; }
    void SetUnitRank(UnitRank rank) { unitRank_ = rank; }
    int GetUnitKills() const { return unitKills_; }

    /// Counts a kill and promotes, whatever the unit's health.
    void RegisterUnitKill();
    /// Kills needed for the next rank as counted against all kills so far: rank - 1.
    int GetNextUnitRankKillCount() const { return static_cast<int>(unitRank_) - 1; }
    /// One rank up through the component, which tells the other players; Rank3 stays.
    void Promote();

private:
    void HandleTargetDestroyed();
    void CountKill();

    base::Ref<IUnitCommandHelper> unitCommandHelper_;
    base::Ref<ITeamsHelper> teamsHelper_;
    base::Ref<IUnitHelper> unitHelper_;
    base::HandlerId killHandler_;
    int unitKills_ = 0;
    UnitRank unitRank_ = UnitRank::Rank1;
    base::Ref<IUnitHelper> commandUnit_;
    std::optional<std::vector<base::Ref<IUnitHelper>>> currentSubUnits_;
};

}  // namespace varnholt::kestrane::core
