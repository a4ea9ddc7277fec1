#pragma once
/// An action a decision tree can end in: move, attack, capture, deploy and so on.
/// Actions are shared, read-only assets: one action serves every owner whose tree
/// reaches it, and owners keep refs to it, never copies.

#include <optional>
#include <string>

#include "base/ref.h"
#include "core/maths/transformation_helper.h"

namespace varnholt::kestrane::core {

class IAIUnitHelper;
class ITreeOwner;

class IAIAction {
public:
    virtual ~IAIAction() = default;
    /// The text shown when the action is suggested to the player; none without one.
    virtual std::optional<std::string> GetGuidanceText() = 0;
    /// The world point the action would go to or fire at, without acting; none when
    /// it has no such point.
    virtual std::optional<Vector3> Evaluate(base::Ref<ITreeOwner> owner) = 0;
    /// A lower number is more urgent.
    virtual int GetPriority() = 0;
    virtual std::string GetName() = 0;
    /// Acts for the owner through the team's ordinary turn actions.
    virtual void Act(base::Ref<ITreeOwner> owner) = 0;
    /// Orders two candidate units for the action: negative when a comes first, 0 when
    /// they are equal, positive when b does.
    virtual int CompareTo(base::Ref<IAIUnitHelper> a, base::Ref<IAIUnitHelper> b) = 0;
};

/// The empty action: a tree that ends in it means its owner has nothing to do.
class INilActionHelper : public virtual IAIAction {};

}  // namespace varnholt::kestrane::core
