/*
 * Sends a lead bomber and two wingmen across the scene time after time, driven by Update. When the
 * timer runs out, DoFlyOver makes the bombers and their V and starts the lead toward the target
 * point. ReachedTarget drops a bomb and sends the lead to the exit, and EndFlyOver removes the
 * bombers and rearms the timer through Reset. In a multiplayer game only the master client makes
 * them.
 */
#include "helpers/non_player_actions/fly_over_helper.h"

#include "base/log.h"
#include "core/ai/squad.h"
#include "core/ai/v_formation_controller.h"
#include "core/combat/i_unit_combat_helper.h"
#include "core/projectiles/i_projectile_helper.h"
#include "core/unit/i_unit_move_helper.h"
#include "helpers/ai/v_formation_helper.h"
#include "helpers/game_config/game_config_helper.h"
#include "helpers/unit/unit_helper.h"
#include "services/rooms/network.h"
#include "stage/world/clock.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace varnholt::kestrane::core::stage_helpers {

void FlyOverHelper::Describe(::stage::Schema<FlyOverHelper>& schema) {
    schema.Field("bomberTemplate", &FlyOverHelper::bomberTemplate)
        .Field("spawnPoint", &FlyOverHelper::spawnPoint)
        .Field("targetPoint", &FlyOverHelper::targetPoint)
        .Field("exitPoint", &FlyOverHelper::exitPoint)
        .Field("spawnCount", &FlyOverHelper::spawnCount)
        .Field("speed", &FlyOverHelper::speed)
        .Field("flyOverInterval", &FlyOverHelper::flyOverInterval);
}
const bool flyOverHelperRegistered = ::stage::RegisterComponent<FlyOverHelper>("FlyOverHelper");

FlyOverHelper::FlyOverHelper() = default;
FlyOverHelper::~FlyOverHelper() = default;

void FlyOverHelper::Awake() {
    gameConfigHelper_ = GameConfigHelper::Instance(GetStage());
}

void FlyOverHelper::Reset() {
    flyOverStarted_ = false;
    currentTime_ = flyOverInterval;
}

void FlyOverHelper::Update() {
    if (!flyOverStarted_) {
        if (currentTime_ <= 0) {
            // The flag is set before the call because DoFlyOver can end the flight itself: for a
            // bomber without a move part, EndFlyOver clears the flag again, and setting it
            // afterwards would undo that.
            flyOverStarted_ = true;
            DoFlyOver();
        } else {
            currentTime_ -= GetStage().GetClock().DeltaTime();
        }
        return;
    }
    if (!leadUnit_)
        return;  // a client that does not fly the bombers
    // A lead lost on the way ends the flight for the wingmen too.
    if (!leadUnit_->Validate()) {
        EndFlyOver();
        return;
    }
    // The slots follow the lead: each wingman is put on its own.
    formationController_->InitFormationPositions();
    // The index ties a wingman to its slot, so an entry whose unit is gone is skipped and not
    // removed.
    for (std::size_t i = 0; i < formationUnits_.size(); ++i)
        if (UnitHelper* wingman = formationUnits_[i].Get())
            if (auto slot = formationController_->GetFormationPosition(static_cast<int>(i)))
                wingman->GetTransform().SetPosition(::stage::ToVec3(*slot));
}

UnitHelper& FlyOverHelper::MakeBomber(bool networked) {
    const ::stage::Transform& spawn = spawnPoint->GetTransform();
    UnitHelper& bomber = networked ? UnitHelper::CreateNetworkUnit(*bomberTemplate, spawn.Position())
                                   : UnitHelper::CreateUnit(*bomberTemplate, bomberTemplate->GetName());
    // The bomber is put in place before it is activated, so it does not become active anywhere
    // else.
    bomber.GetTransform().SetPositionAndRotation(spawn.Position(), spawn.Rotation());
    bomber.Activate();
    return bomber;
}

void FlyOverHelper::DoFlyOver() {
    // If Awake found no config, the lookup is tried again here; if there still is none, the flight
    // counts as single-player.
    if (!gameConfigHelper_)
        gameConfigHelper_ = GameConfigHelper::Instance(GetStage());
    const bool multiplayer = gameConfigHelper_ && gameConfigHelper_->GetIsMultiplayer();
    if (multiplayer) {
        const services::Network* network = GetStage().TryGet<services::Network>();
        // The master's bombers are network units, so another client making its own would double
        // the formation.
        if (!network || !network->IsMasterClient())
            return;
    }
    if (!bomberTemplate || !spawnPoint || !targetPoint || !exitPoint) {
        Log().Errorf("{}: the fly-over lacks its bomber or one of its three points; it does not fly",
                     Owner().Path());
        return;
    }
    UnitHelper& lead = MakeBomber(multiplayer);
    leadUnit_ = &lead;
    auto move = lead.GetMoveHelper();
    if (!move) {
        Log().Errorf("{}: the bomber has no move part; removed", Owner().Path());
        // The lead is already in leadUnit_, so EndFlyOver can remove it although no formation
        // exists yet.
        EndFlyOver();
        return;
    }
    move->InitMove(::stage::ToArray(targetPoint->GetTransform().Position()));
    // The lead may arrive after this component is gone, so the callback goes through a Ref.
    move->HandleStartAutoNavigate([self = base::Ref<FlyOverHelper>(this)] {
        if (FlyOverHelper* helper = self.Get())
            helper->ReachedTarget();
    });

    auto* formationHelper = GetComponent<VFormationHelper>();
    // The helper component is added once and found again on later flights, while the controller
    // and squad are made anew for each.
    if (!formationHelper)
        formationHelper = &Owner().AddComponent<VFormationHelper>();
    auto controller = std::make_unique<VFormationController>(base::Ref<IFormationHelper>(formationHelper));
    // The pointer is taken before the controller is moved into the squad. Replacing
    // squadController_ then frees the previous squad with its controller, to which nothing here
    // points any longer.
    formationController_ = controller.get();
    formationController_->SetLeader(lead.GetAIUnitHelper());
    formationController_->SetFocus(::stage::ToArray(targetPoint->GetTransform().Position()));
    formationController_->SetSpacing(kWingSpacing, kRowSpacing);
    squadController_ = std::make_unique<Squad>(Guid::New(Random()), std::move(controller));
    squadController_->SetLeader(lead.GetAIUnitHelper());
    // Leader, focus and spacing must be set by now, because the wingmen below are placed straight
    // on the computed slots.
    formationController_->InitFormationPositions();

    formationUnits_.clear();
    for (int i = 0; i < 2; ++i) {
        UnitHelper& wingman = MakeBomber(multiplayer);
        if (auto slot = formationController_->GetFormationPosition(i))
            wingman.GetTransform().SetPosition(::stage::ToVec3(*slot));
        formationUnits_.emplace_back(&wingman);
    }
}

void FlyOverHelper::ReachedTarget() {
    if (!leadUnit_ || !leadUnit_->Validate())
        return;
    if (auto combat = leadUnit_->GetCombatHelper())
        if (base::Ref<IProjectileHelper> bomb = combat->EmitProjectile(nullptr)) {
            // The bomb's speed follows this object's forward direction, not the bomber's. With a
            // speed of 40 it starts at 40 units per second along that direction.
            const ::stage::Vec3 forward = GetTransform().Forward() * speed;
            bomb->SetInitialVelocity(::stage::ToArray(forward), 0);
        }
    const Vector3 exit = ::stage::ToArray(exitPoint->GetTransform().Position());
    // Turning the focus to the exit lets the next Update lay out the V for the new course.
    formationController_->SetFocus(exit);
    auto move = leadUnit_->GetMoveHelper();
    move->InitMove(exit);
    move->HandleStartAutoNavigate([self = base::Ref<FlyOverHelper>(this)] {
        if (FlyOverHelper* helper = self.Get())
            helper->EndFlyOver();
    });
}

void FlyOverHelper::EndFlyOver() {
    // Validation skips bombers that are already destroyed, as when Update calls this because the
    // lead was lost.
    if (leadUnit_ && leadUnit_->Validate())
        leadUnit_->DestroyUnit();
    leadUnit_ = nullptr;
    for (const base::Ref<UnitHelper>& wingman : formationUnits_)
        if (wingman && wingman->Validate())
            wingman->DestroyUnit();
    formationUnits_.clear();
    // The squad and controller stay until the next flight replaces them; with leadUnit_ empty and
    // the flag cleared, Update does not touch them before then.
    Reset();
}

}  // namespace varnholt::kestrane::core::stage_helpers
