#pragma once
/// A unit's figure: its highlight, its pose, its display name and the ghost that
/// previews a move.

#include <array>
#include <string>

#include "base/ref.h"
#include "core/maths/transformation_helper.h"

namespace varnholt::kestrane::core {

class IUnitGhostViewHelper;

class IUnitViewHelper {
public:
    virtual ~IUnitViewHelper() = default;
    virtual void ShowHighlight() = 0;
    virtual void HideHighlight() = 0;
    /// World position.
    virtual Vector3 GetPosition() = 0;
    /// World rotation, x, y, z, w.
    virtual std::array<float, 4> GetRotation() = 0;
    virtual std::string GetUnitDescriptiveName() = 0;
    /// Shows the ghost where the figure stands and hides the figure. The name keeps
    /// the spelling the rest of the game uses.
    virtual void ActvivateGhost() = 0;
    /// Hides the ghost and shows the figure again.
    virtual void DeactivateGhost() = 0;
    virtual base::Ref<IUnitGhostViewHelper> GetGhostView() = 0;
};

}  // namespace varnholt::kestrane::core
