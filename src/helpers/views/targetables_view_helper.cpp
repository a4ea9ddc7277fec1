/*
 * Creates, moves, highlights and destroys the markers over a unit's possible targets. The manager
 * holds an optional list: no value means no markers are out, while an empty list means a show
 * found nothing to mark. ShowTargetableViews fills the list, Update and the highlight calls walk
 * it, and CancelTargetableViews destroys the markers and clears it. Each marker keeps its own
 * target and turns the target's world point into a canvas position.
 */
#include "helpers/views/targetables_view_helper.h"

#include "core/combat/i_unit_combat_helper.h"
#include "core/unit/i_targetable_helper.h"
#include "core/unit/i_unit_helper.h"
#include "helpers/audio/game_audio_helper.h"
#include "helpers/views/screen_point.h"
#include "stage/ui/image.h"
#include "stage/ui/rect_transform.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace varnholt::kestrane::core::stage_helpers {

void TargetablesViewHelper::Describe(::stage::Schema<TargetablesViewHelper>& schema) {
    schema.Field("targetableViewTemplate", &TargetablesViewHelper::targetableViewTemplate);
}

void TargetableViewHelper::Describe(::stage::Schema<TargetableViewHelper>& schema) {
    schema.Field("targetableViewImage", &TargetableViewHelper::targetableViewImage)
        .Field("defaultColor", &TargetableViewHelper::defaultColor)
        .Field("highlightColor", &TargetableViewHelper::highlightColor);
}

namespace {
const bool registered = ::stage::RegisterComponent<TargetablesViewHelper>("TargetablesViewHelper") &&
                        ::stage::RegisterComponent<TargetableViewHelper>("TargetableViewHelper");
}

void TargetablesViewHelper::ShowTargetableViews(
    base::Ref<IUnitHelper> unit, const std::vector<base::Ref<ITargetableHelper>>& targetablesAll) {
    // The new list is built aside and replaces the member only at the end. Replacing it destroys
    // no objects, so CancelTargetableViews has to run first when markers are already out.
    std::vector<base::Ref<ITargetableViewHelper>> views;
    // Without a unit or its combat helper the loop is skipped and the result is an empty list.
    base::Ref<IUnitCombatHelper> combat = unit ? unit->GetCombatHelper() : nullptr;
    if (combat) {
        const Vector3 unitXYZ = unit->GetPosition();
        const float range = combat->GetRange();
        for (const base::Ref<ITargetableHelper>& targetable : targetablesAll) {
            if (!targetable)
                continue;
            // The limit itself is excluded: with a range of 3, a target 5.9 away gets a marker and
            // one exactly 6 away does not.
            if (transformationHelper_.GetDistance(targetable->GetTargetPointXYZ(), unitXYZ) >= 2 * range)
                continue;
            ::stage::Object& object = GetStage().Instantiate(targetableViewTemplate, &Owner());
            object.GetTransform().SetLocalScale({1, 1, 1});
            auto* marker = object.GetComponent<TargetableViewHelper>();
            // Every marker comes from the same template, so if one copy lacks the component the
            // others would too. The useless copy is destroyed and the loop stops after a single
            // log entry.
            if (!marker) {
                GetStage().Destroy(object);
                GetStage().Log().Error("The targetable view template '" + targetableViewTemplate +
                                       "' has no Targetable View Helper.");
                break;
            }
            // Setting the target also positions the marker, so it need not wait for the next
            // Update to leave the template's position.
            marker->SetTargetable(targetable);
            marker->UnHighlight();
            views.emplace_back(marker);
        }
    }
    activeTargetableViews_ = std::move(views);
}

void TargetablesViewHelper::UnHighlightTargetablesAll() {
    if (!activeTargetableViews_)
        return;
    for (const base::Ref<ITargetableViewHelper>& view : *activeTargetableViews_)
        if (view)
            view->UnHighlight();
}

void TargetablesViewHelper::HightlightTargetable(base::Ref<ITargetableHelper> targetable) {
    if (!activeTargetableViews_)
        return;
    const bool given = static_cast<bool>(targetable);
    // The 0 is only a filler for a null target; `given` is tested before any id is compared, so a
    // null target simply clears every highlight.
    const int id = given ? targetable->GetInstanceId() : 0;
    for (const base::Ref<ITargetableViewHelper>& view : *activeTargetableViews_) {
        if (!view)
            continue;
        base::Ref<ITargetableHelper> marked = view->GetTargetable();
        // Targets are matched by instance id, not by reference. Every marker that does not match
        // is reset in the same pass, so the previous pick needs no separate clearing.
        if (given && marked && marked->GetInstanceId() == id)
            view->Highlight();
        else
            view->UnHighlight();
    }
}

void TargetablesViewHelper::CancelTargetableViews() {
    if (!activeTargetableViews_)
        return;
    // The marker interface is cast back to the component type to reach its owning object; a null
    // pointer casts to null and is skipped.
    for (const base::Ref<ITargetableViewHelper>& view : *activeTargetableViews_)
        if (auto* marker = dynamic_cast<TargetableViewHelper*>(view.Get()))
            GetStage().Destroy(marker->Owner());
    activeTargetableViews_.reset();
}

void TargetablesViewHelper::Update() {
    if (!activeTargetableViews_)
        return;
    for (const base::Ref<ITargetableViewHelper>& view : *activeTargetableViews_) {
        if (!view)
            continue;
        // Validation comes before the position is read. Nothing in this loop calls Show, so a
        // marker hidden here stays hidden even if its target validates again later.
        if (view->Validate())
            view->SetPosition(view->GetTargetableXYZ());
        else
            view->Hide();
    }
}

void TargetableViewHelper::SetTargetable(base::Ref<ITargetableHelper> targetable) {
    targetable_ = targetable;
    if (targetable_)
        SetPosition(targetable_->GetTargetPointXYZ());
}

Vector3 TargetableViewHelper::GetTargetableXYZ() {
    // Without a target this gives a zero vector, which looks like a real point, so callers should
    // check Validate first, as Update does.
    return targetable_ ? targetable_->GetTargetPointXYZ() : Vector3{};
}

void TargetableViewHelper::Show() {
    Owner().SetActive(true);
}

void TargetableViewHelper::Hide() {
    Owner().SetActive(false);
}

// Highlighting plays the tap sound and UnHighlight is silent, so clearing a whole list of markers
// makes no noise.
void TargetableViewHelper::Highlight() {
    GameAudioHelper::PlayButtonTap(GetStage());
    highlighted_ = true;
    if (targetableViewImage)
        targetableViewImage->colour = highlightColor;
}

void TargetableViewHelper::UnHighlight() {
    highlighted_ = false;
    if (targetableViewImage)
        targetableViewImage->colour = defaultColor;
}

bool TargetableViewHelper::Validate() {
    return targetable_ && targetable_->Validate();
}

void TargetableViewHelper::SetPosition(const Vector3& xyz) {
    auto* rect = GetComponent<::stage::ui::RectTransform>();
    if (!rect)
        return;
    // Without a main camera there is no screen point, and the marker keeps its last position.
    if (std::optional<Vector3> screen = MainCameraScreenPoint(GetStage(), xyz))
        PlaceAtScreenPoint(*rect, *screen);
}

}  // namespace varnholt::kestrane::core::stage_helpers
