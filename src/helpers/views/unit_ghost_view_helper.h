#pragma once
/// The see-through copy of a unit that the move input places where the player is
/// pointing: tinted valid or invalid by the `InputValidatorViewHelper` among its
/// children, turned level toward the move. Hidden at its first frame. Positions and
/// directions are world space.

#include "base/ref.h"
#include "core/unit/i_unit_ghost_view_helper.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

class InputValidatorViewHelper;

class UnitGhostViewHelper : public ::stage::Component, public IUnitGhostViewHelper {
public:
    static void Describe(::stage::Schema<UnitGhostViewHelper>& /*schema*/) {}

    void InvalidateMove() override;
    void ValidateMove() override;
    Vector3 GetPosition() override;
    void SetPosition(const Vector3& xyz) override;
    /// Faces the direction with no pitch: a direction down or up still leaves the ghost upright.
    void SetDirection(const Vector3& xyz) override;
    void Show(const Vector3& unitXYZ);
    void Hide();

    void Awake() override;
    void Start() override { Hide(); }

private:
    base::Ref<InputValidatorViewHelper> inputValidatorViewHelper_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
