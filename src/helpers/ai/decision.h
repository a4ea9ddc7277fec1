#pragma once
/// The question a decision node asks about its owner. Decisions are shared, read-only
/// parts of a tree asset: whatever a decision finds it records in the owner, never in
/// itself. A concrete decision derives from `Decision`, lists its data fields in
/// `Describe` (a `stage::Schema<T>&`, or a template over the schema) and registers by
/// the name tree data uses:
///
///     const bool registered = RegisterDecision<AttackEnemyDecision>("AttackEnemyDecision");

#include <string>

#include "base/ref.h"
#include "core/ai/i_tree_owner.h"
#include "core/maths/transformation_helper.h"
#include "helpers/ai/tree_part_types.h"

namespace varnholt::kestrane::core::stage_helpers {

class Decision {
public:
    virtual ~Decision() = default;
    /// Yes or no for this owner.
    virtual bool Decide(base::Ref<ITreeOwner> owner) = 0;
    /// The name the tree data gives the decision.
    const std::string& GetName() const { return name_; }

protected:
    TransformationHelper transformationHelper;

private:
    friend class TreePartTypes;
    std::string name_;
};

template <class T>
bool RegisterDecision(std::string name) {
    TreePartTypes::AddDecisionType(std::move(name), PartMaker<Decision, T>([](auto&) {}));
    return true;
}

}  // namespace varnholt::kestrane::core::stage_helpers
