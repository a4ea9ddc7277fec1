/*
 * Creates a placement's starting units and its base, choosing for each whether this client makes
 * it locally, makes it over the network or leaves it to another client. Awake finds the team above
 * the placement, and the unit routine depends on that link for its choice. CreateBase instead
 * works from the team it is handed. Both use the templates set in the scene and log an error when
 * the one they need is missing.
 */
#include "helpers/placement/placement_helper.h"

#include "core/placement/unit_circle.h"
#include "core/teams/i_team_helper.h"
#include "helpers/bases/team_base_helper.h"
#include "helpers/game_config/game_config_helper.h"
#include "helpers/teams/team_helper.h"
#include "helpers/unit/unit_helper.h"
#include "services/rooms/network.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
/// The name of every starting unit, as the common unit content knows it.
constexpr const char* kDefaultUnitName = "Rifleman Unit";

::stage::Vec3 ToVec(const Vector3& v) {
    return {v[0], v[1], v[2]};
}

// False when the stage has no network service, so callers need no check of their own.
bool IsMasterClient(::stage::Stage& stage) {
    const services::Network* network = stage.TryGet<services::Network>();
    return network && network->IsMasterClient();
}
}  // namespace

// The schema is typed by the concrete class while the fields belong to PlacementHelper, so one
// template serves both registered kinds.
template <class T>
void PlacementHelper::DescribeFields(::stage::Schema<T>& schema) {
    schema.Field("center", &PlacementHelper::center_)
        .Field("baseRadius", &PlacementHelper::baseRadius_)
        .Field("startUnitCount", &PlacementHelper::startUnitCount_)
        .Field("unitTemplate", &PlacementHelper::unitTemplate_)
        .Field("baseTemplate", &PlacementHelper::baseTemplate_)
        .Field("baseId", &PlacementHelper::baseId_);
}

void PlacementHelper::Describe(::stage::Schema<PlacementHelper>& schema) {
    DescribeFields(schema);
}

void NeutralPlacementHelper::Describe(::stage::Schema<NeutralPlacementHelper>& schema) {
    DescribeFields(schema);
}

void PlacementHelper::Awake() {
    // Passing true lets the search find a team whose object is still inactive.
    teamHelper_ = GetComponentInParent<TeamHelper>(true);
}

int PlacementHelper::GetOwner() {
    // -1 stands for no owner, the same value CreateBase uses for a missing team.
    return teamHelper_ ? teamHelper_->GetTeamId() : -1;
}

Vector3 PlacementHelper::GetPosition() {
    const ::stage::Vec3 p = GetTransform().Position();
    return {p.x, p.y, p.z};
}

// Returns while the units are still being made. A caller that has to wait for the last one runs
// CreateUnitsAsync itself.
void PlacementHelper::PlaceUnitCircle(int unitCount, int teamId, int materialSetId) {
    StartRoutine(CreateUnitsAsync(unitCount, teamId, materialSetId));
}

::stage::Routine PlacementHelper::CreateUnitsAsync(int unitCount, int teamId, int materialSetId) {
    GameConfigHelper* config = GameConfigHelper::Instance(GetStage());
    for (int i = 0; i < unitCount; ++i) {
        // Read again for each unit, because the routine runs over many frames and the placement
        // may move in between.
        const Vector3 centre = GetPosition();
        const Vector3 position = UnitCirclePosition(centre, baseRadius_, i, unitCount);
        if (!unitTemplate_) {
            Log().Errorf("{}: the placement has no unit template", Owner().Path());
            co_return;
        }
        const base::Ref<ITeamHelper> team = teamHelper_;
        UnitHelper* unit = nullptr;
        if (config && config->GetIsMultiplayer()) {
            // The kind of player comes from the team above the placement, the team number from the
            // caller. If the local player's team is 1, a human placement called with team 1 makes
            // its units here and one called with team 2 makes none; AI units appear only on the
            // master client. Without a team above, the type is None and no unit is made.
            const PlayerTypeId type = teamHelper_ ? teamHelper_->GetPlayerType() : PlayerTypeId::None;
            if (type == PlayerTypeId::Human && teamId == config->GetPlayerTeam())
                unit = &UnitHelper::CreateNetworkUnit(*unitTemplate_, team, teamId, materialSetId,
                                                      ToVec(centre), ToVec(position));
            else if (type == PlayerTypeId::AI && IsMasterClient(GetStage()))
                unit = &UnitHelper::CreateNetworkSceneUnit(*unitTemplate_, team, teamId, materialSetId,
                                                           ToVec(centre), ToVec(position));
        } else {
            unit = &UnitHelper::CreateUnit(*unitTemplate_, team, teamId, materialSetId, ToVec(centre),
                                           ToVec(position), kDefaultUnitName);
        }
        // Null when this client is not the one to create the unit; the loop still waits its frame
        // and goes on.
        if (unit)
            unit->Owner().SetActive(true);
        // At most one unit of a placement appears per frame.
        co_await ::stage::NextFrame{};
    }
}

void PlacementHelper::CreateBase(base::Ref<ITeamHelper> team, int baseId) {
    if (!baseTemplate_) {
        Log().Errorf("{}: the placement's base template is not set, and no common base content is used",
                     Owner().Path());
        return;
    }
    // The owner follows the team passed in, not the one found in Awake, so a null team gives a
    // neutral base.
    const int owner = team ? team->GetTeamId() : -1;
    GameConfigHelper* config = GameConfigHelper::Instance(GetStage());
    TeamBaseHelper* base = nullptr;
    if (config && config->GetIsMultiplayer()) {
        if (!IsMasterClient(GetStage()))
            return;  // the master's base arrives over the network
        ::stage::Object& object = GetStage().Get<services::Network>().InstantiateRoomObject(
            "bases/Network " + baseTemplate_->Owner().Name(), GetTransform().Position());
        base = object.GetComponent<TeamBaseHelper>();
        // A neutral base is handed to owner -1 explicitly, besides the SetOwner call further down.
        if (base && owner == -1)
            base->TransferOwner(-1);
    } else {
        ::stage::Object& object = GetStage().Instantiate(baseTemplate_->Owner());
        // The template is an inactive object, so its copy has to be switched on.
        object.SetActive(true);
        base = object.GetComponent<TeamBaseHelper>();
    }
    if (!base) {
        Log().Errorf("{}: the base template has no Team Base Helper", Owner().Path());
        return;
    }
    // Needed for the local copy, which was instantiated without a position; for the room object it
    // repeats the point given at creation.
    base->GetTransform().SetPosition(GetTransform().Position());
    base->SetUnitTemplate(base::Ref<IUnitHelper>(unitTemplate_.Get()));
    base->SetOwner(owner);
    base->SetTeamBaseId(baseId);
    // A neutral base has no team object to go under, so it keeps the parent it was created with.
    if (auto* teamHelper = dynamic_cast<TeamHelper*>(team.Get()))
        base->Owner().SetParent(&teamHelper->Owner());
}

void PlacementHelper::Destroy() {
    GetStage().Destroy(Owner());
}

base::Ref<ITeamBaseHelper> PlacementHelper::GetBaseTemplate() {
    return base::Ref<ITeamBaseHelper>(baseTemplate_.Get());
}

namespace {
const bool registered = ::stage::RegisterComponent<PlacementHelper>("PlacementHelper") &&
                        ::stage::RegisterComponent<NeutralPlacementHelper>("NeutralPlacementHelper");
}

}  // namespace varnholt::kestrane::core::stage_helpers
