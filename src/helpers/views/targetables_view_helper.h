#pragma once
/// The target markers of the Combat mode on the in-game canvas: one over each enemy
/// unit or destructible obstacle whose aim point lies within twice the unit's attack
/// range (which of them may really be attacked is the mode's rule), the picked one
/// highlighted. Live markers follow their targets every frame; a marker whose target is
/// gone hides until the markers are cancelled.
///
/// Scene field "targetableViewTemplate": the template of one marker.

#include <optional>
#include <string>
#include <vector>

#include "base/ref.h"
#include "core/input/i_targetables_view_helper.h"
#include "core/maths/transformation_helper.h"
#include "core/views/i_targetable_view_helper.h"
#include "stage/world/component.h"
#include "stage/world/math.h"
#include "stage/world/schema.h"

namespace stage::ui {
class Image;
}

namespace varnholt::kestrane::core::stage_helpers {

class TargetablesViewHelper : public ::stage::Component, public ITargetablesViewHelper {
public:
    static void Describe(::stage::Schema<TargetablesViewHelper>& schema);

    void Update() override;

    void ShowTargetableViews(base::Ref<IUnitHelper> unit,
                             const std::vector<base::Ref<ITargetableHelper>>& targetablesAll) override;
    void UnHighlightTargetablesAll() override;
    void HightlightTargetable(base::Ref<ITargetableHelper> targetable) override;
    void CancelTargetableViews() override;

    /// The live markers; none while no markers are out.
    const std::optional<std::vector<base::Ref<ITargetableViewHelper>>>& GetActiveTargetableViews() const {
        return activeTargetableViews_;
    }

    std::string targetableViewTemplate;

private:
    std::optional<std::vector<base::Ref<ITargetableViewHelper>>> activeTargetableViews_;
    TransformationHelper transformationHelper_;
};

/// One marker: an image in `defaultColor`, or `highlightColor` while its target is the
/// picked one. Scene fields: "targetableViewImage", "defaultColor", "highlightColor".
class TargetableViewHelper : public ::stage::Component, public ITargetableViewHelper {
public:
    static void Describe(::stage::Schema<TargetableViewHelper>& schema);

    base::Ref<ITargetableHelper> GetTargetable() override { return targetable_; }
    void SetTargetable(base::Ref<ITargetableHelper> targetable) override;
    Vector3 GetTargetableXYZ() override;
    void Show() override;
    void Hide() override;
    void Highlight() override;
    void UnHighlight() override;
    bool Validate() override;
    void SetPosition(const Vector3& xyz) override;

    bool IsHighlighted() const { return highlighted_; }

    base::Ref<::stage::ui::Image> targetableViewImage;
    ::stage::Vec4 defaultColor{1, 1, 1, 1};
    ::stage::Vec4 highlightColor{1, 0.64f, 0.25f, 1};

private:
    base::Ref<ITargetableHelper> targetable_;
    bool highlighted_ = false;
};

}  // namespace varnholt::kestrane::core::stage_helpers
