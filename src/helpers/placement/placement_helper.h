#pragma once
/// A start position on an arena. A team's placements lie below the team's object; a
/// neutral placement (`NeutralPlacementHelper`, always owner -1) lies elsewhere below
/// the builder. The builders ask a placement to put its starting units on a circle of
/// `baseRadius` world units round it, one a frame, and then to create its base.
///
/// The unit and base templates are inactive objects of the scene. In a multiplayer game
/// a client creates only its own human team's units, the master client also the AI
/// teams' units and every base (from the networked twin "Network " + the base
/// template's name); the others receive them over the network.

#include <string>

#include "base/ref.h"
#include "core/placement/i_placement_helper.h"
#include "stage/world/component.h"
#include "stage/world/routine.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

class TeamBaseHelper;
class TeamHelper;
class UnitHelper;

class PlacementHelper : public ::stage::Component, public IPlacementHelper {
public:
    static void Describe(::stage::Schema<PlacementHelper>& schema);

    void Awake() override;

    int GetOwner() override;
    Vector3 GetPosition() override;
    int GetUnitCount() override { return startUnitCount_; }
    void PlaceUnitCircle(int unitCount, int teamId, int materialSetId) override;
    void CreateBase(base::Ref<ITeamHelper> team, int baseId) override;
    void Destroy() override;
    base::Ref<ITeamBaseHelper> GetBaseTemplate() override;

    /// Places the unit circle and ends when the last unit stands.
    ::stage::Routine CreateUnitsAsync(int unitCount, int teamId, int materialSetId);
    base::Ref<UnitHelper> GetUnitTemplate() const { return unitTemplate_; }
    void SetBaseName(std::string name) { baseId_ = std::move(name); }
    const std::string& GetBaseName() const { return baseId_; }

protected:
    /// The scene fields, shared with the neutral kind.
    template <class T>
    static void DescribeFields(::stage::Schema<T>& schema);

private:
    base::Ref<TeamHelper> teamHelper_;
    bool center_ = false;
    float baseRadius_ = 2;
    int startUnitCount_ = 0;
    base::Ref<UnitHelper> unitTemplate_;
    base::Ref<TeamBaseHelper> baseTemplate_;
    std::string baseId_;
};

class NeutralPlacementHelper : public PlacementHelper {
public:
    static void Describe(::stage::Schema<NeutralPlacementHelper>& schema);
    int GetOwner() override { return -1; }
};

}  // namespace varnholt::kestrane::core::stage_helpers
