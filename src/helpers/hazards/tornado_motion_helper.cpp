/*
 * Moves a tornado between drawn destinations and throws the units it reaches. One client decides:
 * its Update() draws destinations, steps the motion and flings, and sends each destination and
 * fling to the others. Those clients step towards the received destination themselves and apply
 * flings only through the remote calls. The controller holds the shared motion state, and
 * hasDestination_ keeps the tornado still until there is somewhere to go.
 */
#include "helpers/hazards/tornado_motion_helper.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "base/random.h"
#include "core/destruction/i_unit_destruct_helper.h"
#include "core/game_controller/i_game_controller_helper.h"
#include "core/network/i_network_entity_helper.h"
#include "core/teams/i_teams_helper.h"
#include "core/unit/i_unit_helper.h"
#include "helpers/obstacles/sent_by_owner.h"
#include "services/rooms/network_view.h"
#include "stage/physics/rigidbody.h"
#include "stage/world/clock.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace varnholt::kestrane::core::stage_helpers {
namespace {

::stage::Rigidbody* BodyOf(IUnitHelper& unit) {
    // The unit's own object is preferred to its children, and a unit that is no component has no
    // body.
    auto* component = base::CachedDynamicCast<::stage::Component>(&unit);
    if (!component)
        return nullptr;
    if (auto* body = component->GetComponent<::stage::Rigidbody>())
        return body;
    return component->GetComponentInChildren<::stage::Rigidbody>();
}

int NetworkIdOf(const base::Ref<IUnitHelper>& unit) {
    auto entity = unit.As<INetworkEntityHelper>();
    // RpcFlingUnit() accepts ids from 0 up, so -1 never matches a unit there.
    return entity ? entity->GetNetworkId() : -1;
}

}  // namespace

void TornadoMotionHelper::Describe(::stage::Schema<TornadoMotionHelper>& schema) {
    schema.Field("controller", &TornadoMotionHelper::controller_)
        .Field("lanyardView", &TornadoMotionHelper::lanyardView_)
        .Remote("RpcSetDestination", &TornadoMotionHelper::RpcSetDestination)
        .Remote("RpcFlingUnit", &TornadoMotionHelper::RpcFlingUnit);
}

void TornadoMotionHelper::Awake() {
    if (!lanyardView_)
        lanyardView_ = GetComponent<services::NetworkView>();
    turnController_ = GetStage().FindObjectOfType<ITeamsHelper>();
    gameController_ = GetStage().FindObjectOfType<IGameControllerHelper>();
}

bool TornadoMotionHelper::Networked() const {
    // A view without an assigned id counts as offline, which makes this client the deciding one.
    return lanyardView_ && lanyardView_->ViewId() != wire::kNoView;
}

bool TornadoMotionHelper::Decides() const {
    return !Networked() || lanyardView_->IsMine();
}

void TornadoMotionHelper::Update() {
    ::stage::Transform& transform = GetTransform();
    const Vector3 local = ::stage::ToArray(transform.LocalPosition());
    if (Decides() && (!hasDestination_ || controller_.NeedsDestination(local))) {
        base::Random& random = Random();
        // Both ends of each clamp may be drawn.
        const auto draw = [&random](float low, float high) {
            // A float holds every whole number up to 2^24 exactly. Between -5 and 5, a draw of 0
            // gives -5, 2^23 gives 0 and 2^24 gives 5.
            constexpr int kSteps = 1 << 24;
            return low + (high - low) * static_cast<float>(random.Range(0, kSteps + 1)) / kSteps;
        };
        controller_.SetDestination(controller_.DrawDestination(local, draw));
        hasDestination_ = true;
        if (Networked())
            lanyardView_->Rpc("RpcSetDestination", services::RpcTarget::OthersBuffered,
                              controller_.GetDestination());
    }
    if (!hasDestination_)
        return;  // waiting for the deciding client's first destination
    transform.Translate(::stage::ToVec3(controller_.Step(local, GetStage().GetClock().DeltaTime())));
    // Runs after the step, so reach is measured from the tornado's new position.
    if (Decides())
        FlingUnitsInReach();
}

void TornadoMotionHelper::FlingUnitsInReach() {
    // A game made after the tornado woke is found when it is first needed.
    if (!turnController_)
        turnController_ = GetStage().FindObjectOfType<ITeamsHelper>();
    if (!gameController_)
        gameController_ = GetStage().FindObjectOfType<IGameControllerHelper>();
    if (!gameController_ || !gameController_->GetGameIsRunning() || !turnController_)
        return;
    const Vector3 here = ::stage::ToArray(GetTransform().Position());
    // Mostly nobody is in reach: that is found without putting the units in order.
    const auto unordered = turnController_->GetUnitsAllAnyOrder();
    if (std::none_of(unordered.begin(), unordered.end(), [this, &here](const base::Ref<IUnitHelper>& unit) {
            return unit && controller_.InReach(here, unit->GetPosition());
        }))
        return;
    for (const base::Ref<IUnitHelper>& unit : turnController_->GetUnitsAll()) {
        if (!unit || !controller_.InReach(here, unit->GetPosition()) || !unit->Validate())
            continue;
        // Read before the fling, whose damage may remove the unit.
        const int id = NetworkIdOf(unit);
        if (Fling(*unit) && Networked())
            lanyardView_->Rpc("RpcFlingUnit", services::RpcTarget::OthersBuffered, id,
                              controller_.GetDirection());
    }
}

bool TornadoMotionHelper::Fling(IUnitHelper& unit) {
    ::stage::Rigidbody* body = BodyOf(unit);
    // Being kinematic marks a unit not yet thrown. The fling clears it, so a unit that stays in
    // reach is not thrown and damaged again on the next frame, and no second message is sent.
    if (!body || !body->IsKinematic())
        return false;
    body->SetUseGravity(true);
    // Has to come before torque and impulse, because a kinematic body ignores both.
    body->SetKinematic(false);
    body->AddTorque(::stage::ToVec3(controller_.FlingTorque()), ::stage::ForceMode::Impulse);
    body->AddImpulse(::stage::ToVec3(controller_.FlingForce()));
    if (auto destruct = unit.GetDestructHelper())
        destruct->ApplyDamage(controller_.GetFlingDamage());
    return true;
}

void TornadoMotionHelper::RpcSetDestination(Vector3 destination) {
    // Decides() is tested first: when it is false the tornado is networked, so lanyardView_ can be
    // dereferenced. The deciding client keeps its own destination.
    if (Decides() || !SentByOwner(*lanyardView_) || !controller_.IsDrawable(destination)) {
        Log().Errorf("{}: RpcSetDestination ({}, {}, {}) is not one this tornado could draw here; dropped",
                     Owner().Path(), destination[0], destination[1], destination[2]);
        return;
    }
    controller_.SetDestination(destination);
    hasDestination_ = true;
}

void TornadoMotionHelper::RpcFlingUnit(int unitNetworkId, Vector3 heading) {
    const float length =
        std::sqrt(heading[0] * heading[0] + heading[1] * heading[1] + heading[2] * heading[2]);
    if (!turnController_)
        turnController_ = GetStage().FindObjectOfType<ITeamsHelper>();
    base::Ref<IUnitHelper> unit;
    // The small margin over 1 allows for rounding in a unit-length heading: (0.6, 0, 0.8) passes,
    // (1, 1, 0) with about 1.41 does not. A NaN length fails the comparison as well.
    if (!Decides() && SentByOwner(*lanyardView_) && unitNetworkId >= 0 && length <= 1.001f && turnController_)
        for (const base::Ref<IUnitHelper>& candidate : turnController_->GetUnitsAll())
            if (candidate && NetworkIdOf(candidate) == unitNetworkId)
                unit = candidate;
    if (!unit) {
        Log().Errorf("{}: RpcFlingUnit of unit {} is not one this tornado can fling; dropped", Owner().Path(),
                     unitNetworkId);
        return;
    }
    // Set before the fling, because Fling() takes torque and force from the controller.
    controller_.SetHeading(heading);
    Fling(*unit);
}

namespace {
const bool registered = ::stage::RegisterComponent<TornadoMotionHelper>("TornadoMotionHelper");
}

}  // namespace varnholt::kestrane::core::stage_helpers
