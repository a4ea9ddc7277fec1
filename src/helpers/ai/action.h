#pragma once
/// What a tree's leaf names: an action its owner may take (move, attack, capture,
/// deploy and so on). Actions are shared, read-only parts of a tree asset: one action
/// serves every owner whose tree reaches it, and owners hold refs to it, never copies.
/// A concrete action derives from `Action`, lists its own data fields in `Describe` (a
/// `stage::Schema<T>&`, or a template over the schema; the fields every action has
/// are added for it) and registers by the name tree data uses:
///
///     const bool registered = RegisterAction<AttackAction>("AttackAction");

#include <optional>
#include <string>

#include "base/ref.h"
#include "core/ai/i_ai_action.h"
#include "core/ai/i_tree_owner.h"
#include "core/maths/transformation_helper.h"
#include "helpers/ai/tree_part_types.h"

namespace stage {
class Stage;
}

namespace varnholt::kestrane::core::stage_helpers {

class Action : public base::Trackable, public virtual IAIAction {
public:
    void Act(base::Ref<ITreeOwner> owner) override = 0;
    /// None: an action without a point of its own.
    std::optional<Vector3> Evaluate(base::Ref<ITreeOwner> owner) override;
    /// The text of the guidance key from the stage's text table; none when the action
    /// has no key or the stage no table.
    std::optional<std::string> GetGuidanceText() override;
    /// All units equal.
    int CompareTo(base::Ref<IAIUnitHelper> a, base::Ref<IAIUnitHelper> b) override;
    int GetPriority() final { return priority_; }
    /// The name the tree data gives the action.
    std::string GetName() final { return name_; }

    /// The fields of every action: "guidanceTextLocalizationKey" and "priority".
    template <class S>
    static void DescribeAction(S& schema) {
        schema.Field("guidanceTextLocalizationKey", &Action::guidanceTextLocalizationKey_)
            .Field("priority", &Action::priority_);
    }

protected:
    /// The stage whose content the action was read from; null for one made in code.
    ::stage::Stage* GetStage() const { return stage_; }

    TransformationHelper transformationHelper;
    std::string guidanceTextLocalizationKey_;
    /// A lower number is more urgent.
    int priority_ = 0;

private:
    friend class TreePartTypes;
    std::string name_;
    ::stage::Stage* stage_ = nullptr;
};

template <class T>
bool RegisterAction(std::string name) {
    TreePartTypes::AddActionType(std::move(name),
                                 PartMaker<Action, T>([](auto& schema) { Action::DescribeAction(schema); }));
    return true;
}

}  // namespace varnholt::kestrane::core::stage_helpers
