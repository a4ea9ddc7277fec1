/*
 * Makes units in two steps. The short overloads copy the template, or ask the network for its
 * twin, and return the UnitHelper found on the new object, throwing when there is none. The long
 * overloads call the short ones and hand the result to InitialiseUnit, which wakes the unit, joins
 * it to its team, names, colours and places it, and then starts its navigation.
 */
#include "helpers/unit/unit_helper.h"

// How units are made and set up for their team: the factories of UnitHelper.

#include <string>

#include "core/teams/i_team_helper.h"
#include "core/unit/i_unit_view_helper.h"
#include "helpers/kestrane_exception.h"
#include "helpers/unit/team_units.h"
#include "helpers/views/unit_view_helper.h"
#include "services/rooms/network.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
using ::stage::Vec3;
// Lengths up to this count as zero, so that no direction is taken from a vector too short to have
// one.
constexpr float kZeroLength = 0.00001f;

UnitHelper& NetworkUnitOf(::stage::Object& object) {
    auto* unit = object.GetComponent<UnitHelper>();
    if (!unit)
        throw KestraneException("Network Unit does not have a Unit Helper.");
    return *unit;
}
}  // namespace

// An object named "Tank" gives "units/Network Tank". The name goes in unchanged, so renaming a
// template object also changes which networked template is asked for.
std::string UnitHelper::NetworkTemplateName(const std::string& templateObjectName) {
    // Every unit kind's networked twin lives beside the unit templates.
    return "units/Network " + templateObjectName;
}

UnitHelper& UnitHelper::CreateUnit(const UnitHelper& unitTemplate, const std::string& /*unitName*/) {
    ::stage::Object& copy = unitTemplate.GetStage().Instantiate(unitTemplate.Owner());
    auto* unit = copy.GetComponent<UnitHelper>();
    if (!unit)
        throw KestraneException("Unit does not have a Unit Helper.");
    return *unit;
}

UnitHelper& UnitHelper::CreateNetworkUnit(const UnitHelper& unitTemplate, Vec3 position) {
    auto& network = unitTemplate.GetStage().Get<services::Network>();
    return NetworkUnitOf(network.Instantiate(NetworkTemplateName(unitTemplate.Owner().Name()), position));
}

UnitHelper& UnitHelper::CreateNetworkSceneUnit(const UnitHelper& unitTemplate, Vec3 position) {
    auto& network = unitTemplate.GetStage().Get<services::Network>();
    return NetworkUnitOf(
        network.InstantiateRoomObject(NetworkTemplateName(unitTemplate.Owner().Name()), position));
}

UnitHelper& UnitHelper::CreateUnit(const UnitHelper& unitTemplate, base::Ref<ITeamHelper> team, int teamId,
                                   int materialSetId, Vec3 centre, Vec3 position,
                                   const std::string& unitName) {
    UnitHelper& unit = CreateUnit(unitTemplate, unitName);
    InitialiseUnit(unit, std::move(team), teamId, materialSetId, centre, position);
    return unit;
}

UnitHelper& UnitHelper::CreateNetworkUnit(const UnitHelper& unitTemplate, base::Ref<ITeamHelper> team,
                                          int teamId, int materialSetId, Vec3 centre, Vec3 position) {
    // The position goes to the network with the request, and InitialiseUnit sets it again once the
    // unit hangs under its team.
    UnitHelper& unit = CreateNetworkUnit(unitTemplate, position);
    InitialiseUnit(unit, std::move(team), teamId, materialSetId, centre, position);
    return unit;
}

UnitHelper& UnitHelper::CreateNetworkSceneUnit(const UnitHelper& unitTemplate, base::Ref<ITeamHelper> team,
                                               int teamId, int materialSetId, Vec3 centre, Vec3 position) {
    UnitHelper& unit = CreateNetworkSceneUnit(unitTemplate, position);
    InitialiseUnit(unit, std::move(team), teamId, materialSetId, centre, position);
    return unit;
}

// The order matters. Awake fills the view, network view and agent references that the later steps
// read, so a unit that had not woken would skip the view, remote call and agent steps.
void UnitHelper::InitialiseUnit(UnitHelper& unit, base::Ref<ITeamHelper> team, int teamId, int materialSetId,
                                Vec3 centre, Vec3 position) {
    // Awake the unit first: a copy of a template object put aside has not woken yet.
    unit.Owner().SetActive(true);
    // Without a team the unit is neither parented nor listed, but it is still named and coloured
    // by teamId, placed and set navigating.
    if (team) {
        // Parenting comes first, so the unit already stands under the team's object when the team
        // hears of it.
        unit.SetParentTeam(teamId);
        TellTeamUnitJoined(*team, base::Ref<IUnitHelper>(&unit));
    }
    if (auto* view = dynamic_cast<UnitViewHelper*>(unit.unitViewHelper_.Get())) {
        view->UpdateUnitName(teamId);
        view->UpdateTeamMaterial(teamId, materialSetId);
    } else if (auto* viewComponent = dynamic_cast<::stage::Component*>(unit.unitViewHelper_.Get())) {
        ::stage::Object& viewObject = viewComponent->Owner();
        // Any other view component only gets a longer name: "Figure" in team 2 becomes "Figure :
        // Team(2)".
        viewObject.SetName(viewObject.Name() + " : Team(" + std::to_string(teamId) + ")");
    }
    ::stage::Transform& transform = unit.GetTransform();
    transform.SetPosition(position);
    // Identity, w first. It remains the final rotation when neither branch below finds a usable
    // direction.
    transform.SetRotation(::stage::Quat(1, 0, 0, 0));
    const Vec3 towards = centre - position;
    const float length = glm::length(towards);
    if (length > kZeroLength) {
        // With the centre at (0, 0, 0) and the unit at (10, 0, 0), towards is (-10, 0, 0) and
        // length is 10, so the unit looks along (1, 0, 0).
        transform.SetRotation(::stage::LookRotation(-towards / length, Vec3(0, 1, 0)));
    } else if (::stage::Object* arenaCentre = unit.GetStage().FindWithTag("Arena Center")) {
        const Vec3 along = arenaCentre->GetTransform().Position();
        // Height is left out of the test and only the yaw is kept below. An arena centre at (3, 5,
        // 4) has a level length of 5 and gives a heading; one at (0, 5, 0) gives none.
        if (glm::length(Vec3(along.x, 0, along.z)) > kZeroLength) {
            const ::stage::Quat look = ::stage::LookRotation(along, Vec3(0, 1, 0));
            transform.SetEulerAngles(Vec3(0, ::stage::ToEuler(look).y, 0));
        }
    }
    // Comes last, so that the agent is switched on where the unit is to stand and not where the
    // copy was made.
    unit.EnableAutoNavigate();
}

}  // namespace varnholt::kestrane::core::stage_helpers
