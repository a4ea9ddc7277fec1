/*
 * Presents a unit's figure: its highlight, the swap between figure and ghost, and its team colour.
 * Awake links it to the parent unit, the ghost and an optional network view. Colour changes have
 * two entrances: the Update methods paint here and, for an owned unit in a multiplayer game, send
 * the team id to the others; the Rpc methods check an incoming call and then only paint. Both end
 * in PaintGhost and PaintUnit, which take materials from the shared pool.
 */
#include "helpers/views/unit_view_helper.h"

#include <stdexcept>
#include <string>

#include "core/kestrane_exception.h"
#include "core/unit/i_unit_helper.h"
#include "helpers/pool/object_pool_helper.h"
#include "helpers/unit/unit_helper.h"
#include "helpers/views/unit_ghost_view_helper.h"
#include "services/rooms/network_view.h"
#include "stage/render/material.h"
#include "stage/render/mesh_model.h"
#include "stage/render/mesh_renderer.h"
#include "stage/world/object.h"
#include "stage/world/transform.h"

namespace varnholt::kestrane::core::stage_helpers {

void UnitViewHelper::Describe(::stage::Schema<UnitViewHelper>& schema) {
    schema.Field("ghostViewHelper", &UnitViewHelper::ghostViewHelper_)
        .Field("unitDecriptiveName", &UnitViewHelper::unitDecriptiveName_)
        .Field("lanyardView", &UnitViewHelper::lanyardView_)
        .Field("unitLODGroup", &UnitViewHelper::unitLODGroup_)
        .Field("unitMeshRenderer", &UnitViewHelper::unitMeshRenderer_)
        .Field("ghostMeshRenderer", &UnitViewHelper::ghostMeshRenderer_);
}

void UnitViewHelper::Awake() {
    unitHelper_ = Owner().GetComponentInParent<IUnitHelper>(true);
    if (!unitHelper_)
        throw KestraneException("A Unit View Helper must be a child of a Unit Helper.");
    // Scene settings win over lookups. The search starts at the unit, not at this view, so it also
    // finds a ghost standing beside the figure, which ActvivateGhost switches off.
    if (!ghostViewHelper_)
        if (auto* unit = dynamic_cast<::stage::Component*>(unitHelper_.Get()))
            ghostViewHelper_ = unit->GetComponentInChildren<UnitGhostViewHelper>(true);
    // Both children are found by exact name; renaming "Highlight" in the scene leaves
    // ShowHighlight and HideHighlight without effect.
    highlight_ = Owner().FindChild("Highlight");
    meshLodGroup_ = Owner().FindChild("Mesh LOD");
    if (!lanyardView_)
        lanyardView_ = Owner().GetComponentInParent<services::NetworkView>(true);
}

void UnitViewHelper::Start() {
    HideHighlight();
    // Turns off this component only; the figure's object stays active.
    SetEnabled(false);
}

void UnitViewHelper::OnTriggerEnter(::stage::Collider& other) {
    // Trigger contacts arrive at the figure's object while the unit sits on a parent, so they are
    // handed up.
    if (auto* unit = dynamic_cast<UnitHelper*>(unitHelper_.Get()))
        unit->HandleColliderEntered(other);
}

void UnitViewHelper::ShowHighlight() {
    if (auto* highlight = highlight_.Get())
        highlight->SetActive(true);
}

void UnitViewHelper::HideHighlight() {
    if (auto* highlight = highlight_.Get())
        highlight->SetActive(false);
}

Vector3 UnitViewHelper::GetPosition() {
    return ::stage::ToArray(GetTransform().Position());
}

std::array<float, 4> UnitViewHelper::GetRotation() {
    const ::stage::Quat q = GetTransform().Rotation();
    // Component order is x, y, z, w, with the scalar last.
    return {q.x, q.y, q.z, q.w};
}

// The ghost appears where the figure stands, then the figure's object goes inactive. Without a
// ghost the figure is still hidden, until DeactivateGhost brings it back.
void UnitViewHelper::ActvivateGhost() {
    if (auto* ghost = ghostViewHelper_.Get())
        ghost->Show(GetPosition());
    Owner().SetActive(false);
}

void UnitViewHelper::DeactivateGhost() {
    if (auto* ghost = ghostViewHelper_.Get())
        ghost->Hide();
    Owner().SetActive(true);
}

base::Ref<IUnitGhostViewHelper> UnitViewHelper::GetGhostView() {
    return base::Ref<IUnitGhostViewHelper>(ghostViewHelper_.Get());
}

int UnitViewHelper::GetNetworkId() {
    // A figure with no network view reports -1 as its id, and IsMine treats it as owned by this
    // player.
    return lanyardView_ ? static_cast<int>(lanyardView_->ViewId()) : -1;
}

bool UnitViewHelper::IsMine() {
    return !lanyardView_ || lanyardView_->IsMine();
}

void UnitViewHelper::TransferOwner(int /*teamId*/) {
    throw std::logic_error("UnitViewHelper::TransferOwner is not implemented");
}

void UnitViewHelper::UpdateUnitName(int teamId) {
    // Adds to the current name: "Tank" with team 2 becomes "Tank : Team(2)".
    Owner().SetName(Owner().Name() + " : Team(" + std::to_string(teamId) + ")");
}

// ---------------------------------------------------------------- team colours

std::shared_ptr<::stage::Material> UnitViewHelper::TeamMaterial(int teamId) {
    ObjectPoolHelper* pool = ObjectPoolHelper::Instance(GetStage());
    // Null tells the painters to leave the present material alone. The flag limits the warning to
    // one per figure, though every repaint comes through here.
    if (!pool) {
        // The figure keeps the colours of its model: playable, but every team alike.
        if (!warnedNoPool_)
            Log().Warningf("{}: no ObjectPoolHelper in the scene to give team {} its colour", Owner().Path(),
                           teamId);
        warnedNoPool_ = true;
        return nullptr;
    }
    return pool->GetTeamMaterial(teamId);
}

bool UnitViewHelper::SendsToOthers() {
    auto* unit = dynamic_cast<UnitHelper*>(unitHelper_.Get());
    // True only for the owner in a multiplayer game, so a change goes out from one side. It also
    // guarantees a network view, which the callers use without another check.
    return lanyardView_ && lanyardView_->IsMine() && unit && unit->InMultiplayerGame();
}

void UnitViewHelper::UpdateTeamMaterial(int teamId, int materialSetId) {
    materialSetId_ = materialSetId;
    UpdateGhostTeamMaterial(teamId, materialSetId);
    UpdateUnitTeamMaterial(teamId, materialSetId);
}

void UnitViewHelper::UpdateGhostTeamMaterial(int teamId, int /*materialSetId*/) {
    PaintGhost(teamId);
    // Only the team id is sent; each receiver takes the material from its own pool. The string
    // must stay the same as the name of the receiving method.
    if (ghostMeshRenderer_ && SendsToOthers())
        lanyardView_->Rpc("RpcUpdateGhostMaterial", services::RpcTarget::OthersBuffered, teamId);
}

void UnitViewHelper::UpdateUnitTeamMaterial(int teamId, int /*materialSetId*/) {
    PaintUnit(teamId);
    if (SendsToOthers())
        lanyardView_->Rpc("RpcUpdateUnitMaterial", services::RpcTarget::OthersBuffered, teamId);
}

void UnitViewHelper::UpdateUnitLODGroupTeamMaterial(int teamId) {
    if (auto* model = unitLODGroup_.Get())
        if (auto material = TeamMaterial(teamId))
            model->SetSlotMaterial("team", std::move(material));
}

void UnitViewHelper::PaintGhost(int teamId) {
    ::stage::MeshRenderer* ghost = ghostMeshRenderer_.Get();
    if (!ghost)
        return;
    auto material = TeamMaterial(teamId);
    if (!material)
        return;
    // The ghost's own copy in the team's colour, as see-through as the ghost was.
    const bool transparent = ghost->SharedMaterial() && ghost->SharedMaterial()->transparent;
    const float alpha = ghost->SharedMaterial() ? ghost->SharedMaterial()->color.a : 1.0f;
    ghost->SetSharedMaterial(material);
    ::stage::Material& own = ghost->MaterialAt();
    own.transparent = transparent;
    own.color.a = alpha;
}

void UnitViewHelper::PaintUnit(int teamId) {
    // An LOD group takes precedence, and the single mesh renderer is painted only when there is
    // none.
    if (unitLODGroup_) {
        UpdateUnitLODGroupTeamMaterial(teamId);
    } else if (auto* renderer = unitMeshRenderer_.Get()) {
        if (auto material = TeamMaterial(teamId)) {
            renderer->SetSharedMaterial(std::move(material));
            renderer->MaterialAt();  // its own copy, as a figure painted alone
        }
    }
}

bool UnitViewHelper::AcceptsTeamCall(const char* call, int teamId) {
    auto* unit = dynamic_cast<UnitHelper*>(unitHelper_.Get());
    // Ownership is checked before the value, and a refused call is dropped without a message from
    // this method.
    if (!unit || !unit->AcceptsOwnerCall(call))
        return false;
    // Four team slots, 0 to 3. The id comes from another machine, so it is checked before it
    // reaches the pool; a 4 is logged and dropped.
    if (teamId < 0 || teamId > 3) {
        Log().Errorf("{}: {} with team {}: not a team slot; dropped", Owner().Path(), call, teamId);
        return false;
    }
    return true;
}

void UnitViewHelper::RpcUpdateGhostMaterial(int teamId) {
    // Calls the painter and not UpdateGhostTeamMaterial, so receiving a colour never sends one.
    if (AcceptsTeamCall("RpcUpdateGhostMaterial", teamId))
        PaintGhost(teamId);
}

void UnitViewHelper::RpcUpdateUnitMaterial(int teamId) {
    if (!AcceptsTeamCall("RpcUpdateUnitMaterial", teamId))
        return;
    // The ghost is painted here as well, so this one call brings both to the team's colour. If the
    // ghost's own call came too, the same colour is applied again.
    PaintGhost(teamId);
    PaintUnit(teamId);
}

namespace {
const bool registered = ::stage::RegisterComponent<UnitViewHelper>("UnitViewHelper");
}

}  // namespace varnholt::kestrane::core::stage_helpers
