#pragma once
/// The Combat mode's view: the unit's attack range as a flat disc (a quad with a ring
/// material) on the ground below the unit. The attack-range powerup resizes it to
/// preview the boosted range.
///
/// Ranges are world units; the quad is scaled to the range's diameter on every axis.
/// Scene field: "quadMeshRenderer" (the quad's renderer, usually on a child).
///
/// The view hides itself at its first frame, so author it active.

#include "base/ref.h"
#include "core/input/i_combat_input_view_helper.h"
#include "core/input/input_view_controllers.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage {
class MeshRenderer;
}

namespace varnholt::kestrane::core::stage_helpers {

class CombatInputViewHelper : public ::stage::Component, public ICombatInputViewHelper {
public:
    static void Describe(::stage::Schema<CombatInputViewHelper>& schema);

    void Start() override;

    /// 0.1 above the ground (or obstacle) below a valid unit, sized to its attack range.
    /// An invalid unit shows nothing; a valid one without a weapon is logged.
    void Show(base::Ref<IUnitHelper> unit) override;
    /// Back to the world origin, the quad's renderer off and the view inactive.
    void Hide() override;
    /// The disc sized to the range (a boosted one, while previewed).
    void ApplyRangeModifier(float range);
    /// The quad's local scale: 2 x range on every axis.
    void SetRangeView(float range);
    /// The disc sized to the range the preview ends on.
    void ResetRangeProjectorView(float range);
    /// startRange grown by the fraction sizeModifier.
    static float GetScaledProjectorSize(float startRange, float sizeModifier) {
        return startRange * sizeModifier + startRange;
    }

private:
    [[maybe_unused]] CombatInputViewController combatInputViewController_;
    base::Ref<::stage::MeshRenderer> quadMeshRenderer_;
    bool shown_ = false;
};

}  // namespace varnholt::kestrane::core::stage_helpers
