#include "helpers/views/unit_view_helper.h"

#include <stdexcept>
#include <string>

#include "core/kestrane_exception.h"
#include "core/unit/i_unit_helper.h"
#include "helpers/unit/unit_helper.h"
#include "helpers/views/unit_ghost_view_helper.h"
#include "services/rooms/network_view.h"
#include "stage/world/object.h"
#include "stage/world/transform.h"

namespace varnholt::kestrane::core::stage_helpers {

void UnitViewHelper::Describe(::stage::Schema<UnitViewHelper>& schema) {
    schema.Field("ghostViewHelper", &UnitViewHelper::ghostViewHelper_)
        .Field("unitDecriptiveName", &UnitViewHelper::unitDecriptiveName_)
        .Field("lanyardView", &UnitViewHelper::lanyardView_);
}

void UnitViewHelper::Awake() {
    unitHelper_ = Owner().GetComponentInParent<IUnitHelper>(true);
    if (!unitHelper_)
        throw KestraneException("A Unit View Helper must be a child of a Unit Helper.");
    if (!ghostViewHelper_)
        if (auto* unit = dynamic_cast<::stage::Component*>(unitHelper_.Get()))
            ghostViewHelper_ = unit->GetComponentInChildren<UnitGhostViewHelper>(true);
    highlight_ = Owner().FindChild("Highlight");
    meshLodGroup_ = Owner().FindChild("Mesh LOD");
    if (!lanyardView_)
        lanyardView_ = Owner().GetComponentInParent<services::NetworkView>(true);
}

void UnitViewHelper::Start() {
    HideHighlight();
    SetEnabled(false);
}

void UnitViewHelper::OnTriggerEnter(::stage::Collider& other) {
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
    return {q.x, q.y, q.z, q.w};
}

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
    return lanyardView_ ? static_cast<int>(lanyardView_->ViewId()) : -1;
}

bool UnitViewHelper::IsMine() {
    return !lanyardView_ || lanyardView_->IsMine();
}

void UnitViewHelper::TransferOwner(int /*teamId*/) {
    throw std::logic_error("UnitViewHelper::TransferOwner is not implemented");
}

void UnitViewHelper::UpdateUnitName(int teamId) {
    Owner().SetName(Owner().Name() + " : Team(" + std::to_string(teamId) + ")");
}

namespace {
const bool registered = ::stage::RegisterComponent<UnitViewHelper>("UnitViewHelper");
}

}  // namespace varnholt::kestrane::core::stage_helpers
