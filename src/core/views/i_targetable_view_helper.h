#pragma once
/// One target marker of the Combat mode: it follows its target on the screen and is
/// highlighted when the player picks that target.

#include "base/ref.h"
#include "core/maths/transformation_helper.h"

namespace varnholt::kestrane::core {

class ITargetableHelper;

class ITargetableViewHelper {
public:
    virtual ~ITargetableViewHelper() = default;
    virtual base::Ref<ITargetableHelper> GetTargetable() = 0;
    /// Stores the target and moves the marker to its aim point.
    virtual void SetTargetable(base::Ref<ITargetableHelper> targetable) = 0;
    /// The target's aim point.
    virtual Vector3 GetTargetableXYZ() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    /// Takes the highlight colour and plays the tap sound.
    virtual void Highlight() = 0;
    virtual void UnHighlight() = 0;
    /// False once the target is gone or may no longer be attacked.
    virtual bool Validate() = 0;
    /// Puts the marker on the main camera's screen point of a world point.
    virtual void SetPosition(const Vector3& xyz) = 0;
};

}  // namespace varnholt::kestrane::core
