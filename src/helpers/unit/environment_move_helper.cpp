/*
 * Listens to the turn controller and lowers a unit's base move range while its own team's turn
 * lasts, if the unit stands in water. The turn begin measures the depth with a ray and a ground
 * lookup, takes the penalty off the range and remembers it; the turn end adds the same amount
 * back. The remembered penalty is the only link between the two, so whatever is subtracted from
 * the range must also be stored there. The move sound is chosen at the turn begin too, and the
 * turn end leaves it alone.
 */
#include "helpers/unit/environment_move_helper.h"

#include "core/turn_controller/i_turn_controller_helper.h"
#include "core/unit/unit_move_controller.h"
#include "helpers/kestrane_exception.h"
#include "helpers/map/map_utils.h"
#include "helpers/unit/unit_helper.h"
#include "helpers/unit/unit_move_helper.h"
#include "stage/physics/collider.h"
#include "stage/physics/physics.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace varnholt::kestrane::core::stage_helpers {

void EnvironmentMoveHelper::Describe(::stage::Schema<EnvironmentMoveHelper>& schema) {
    schema.Field("waterLayers", &EnvironmentMoveHelper::waterLayers);
}
void EnvironmentMoveAudioHelper::Describe(::stage::Schema<EnvironmentMoveAudioHelper>& schema) {
    schema.Field("moveAudioClip", &EnvironmentMoveAudioHelper::moveAudioClip);
}
const bool environmentMoveRegistered =
    ::stage::RegisterComponent<EnvironmentMoveHelper>("EnvironmentMoveHelper");
const bool environmentMoveAudioRegistered =
    ::stage::RegisterComponent<EnvironmentMoveAudioHelper>("EnvironmentMoveAudioHelper");

void EnvironmentMoveHelper::Awake() {
    auto* turns = GetStage().FindObjectOfType<ITurnControllerHelper>(true);
    if (!turns)
        throw KestraneException("The Turn Controller Helper was not found in the scene.");
    turnControllerHelper_ = turns;
    unitHelper_ = GetComponent<UnitHelper>();
    turns->OnTurnBegin().Add(this, &EnvironmentMoveHelper::HandleTurnBegin);
    turns->OnTurnEnd().Add(this, &EnvironmentMoveHelper::HandleTurnEnd);
}

// Both handlers are removed so that the turn controller does not call a destroyed component. If
// Awake raised for want of a controller, there is nothing to remove.
void EnvironmentMoveHelper::OnDestroy() {
    if (ITurnControllerHelper* turns = turnControllerHelper_.Get()) {
        turns->OnTurnBegin().Remove(this, &EnvironmentMoveHelper::HandleTurnBegin);
        turns->OnTurnEnd().Remove(this, &EnvironmentMoveHelper::HandleTurnEnd);
    }
}

// Looked up at each use, so a move component added after Awake is found too.
UnitMoveHelper* EnvironmentMoveHelper::MovePart() const {
    return GetComponent<UnitMoveHelper>();
}

void EnvironmentMoveHelper::HandleTurnBegin(const TurnEventArgs& args) {
    UnitHelper* unit = unitHelper_.Get();
    UnitMoveHelper* move = MovePart();
    if (!unit || !move || args.ActiveTeamId != unit->GetTeamId())
        return;
    // Builds a bit mask of the water layers: index 4 sets bit 4, which is 16. Names the stage does
    // not know give a negative index and are skipped. A mask of 0 means no ray is cast and the
    // unit counts as dry.
    std::uint32_t water = 0;
    for (const std::string& layer : waterLayers) {
        const int index = GetStage().LayerIndex(layer);
        if (index >= 0)
            water |= 1u << index;
    }
    // The ray starts 10 above the unit and runs 20 down, so it finds water surfaces from 10 above
    // the unit's position to 10 below it.
    const ::stage::Vec3 start = GetTransform().Position() + ::stage::Vec3(0, 10, 0);
    std::optional<::stage::RaycastHit> hit;
    if (water != 0)
        hit = GetStage().Get<::stage::Physics>().Raycast(start, ::stage::Vec3(0, -1, 0), 20, water);
    if (!hit) {
        move->SetMoveClip(move->GetDefaultAudioClip());
        return;
    }
    const ::stage::Vec3 ground = MapUtils::GetPointOnMapAndObstacle(GetStage(), hit->point, -1, -1);
    // Water surface at height 2 over ground at 0.5 gives a depth of 1.5. Ground level with the
    // surface or above it counts as dry.
    const float depth = hit->point.y - ground.y;
    if (!(depth > 0)) {
        move->SetMoveClip(move->GetDefaultAudioClip());
        return;
    }
    // Given back at the turn end even if a second begin came first.
    move->SetBaseMoveRange(move->GetBaseMoveRange() + movePenalty_);
    // Worked out from the restored range, so penalties never add up. With a range of 30 and a
    // penalty of 12 the unit has 18; a second begin first returns to 30 and then subtracts anew.
    movePenalty_ = UnitMoveController::WaterPenalty(depth, move->GetBaseMoveRange());
    move->SetBaseMoveRange(move->GetBaseMoveRange() - movePenalty_);
    // The sound belongs to the water collider that was hit. Without one the current clip stays.
    const auto* audio = hit->collider ? hit->collider->GetComponent<EnvironmentMoveAudioHelper>() : nullptr;
    if (audio && !audio->moveAudioClip.empty())
        move->SetMoveClip(audio->moveAudioClip);
}

void EnvironmentMoveHelper::HandleTurnEnd(const TurnEventArgs& args) {
    UnitHelper* unit = unitHelper_.Get();
    UnitMoveHelper* move = MovePart();
    if (!unit || !move || args.ActiveTeamId != unit->GetTeamId())
        return;
    // Zeroing the penalty afterwards makes a repeated turn end harmless, as it then adds 0.
    move->SetBaseMoveRange(move->GetBaseMoveRange() + movePenalty_);
    movePenalty_ = 0;
}

}  // namespace varnholt::kestrane::core::stage_helpers
