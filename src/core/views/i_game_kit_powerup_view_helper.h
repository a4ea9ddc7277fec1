#pragma once
/// The in-game kit panel: the row of kit powerup buttons that slides in at the start of
/// the player's turn and out at its end.

#include <string>
#include <vector>

#include "base/ref.h"

namespace varnholt::kestrane::core {

class IKitPowerupButtonHelper;

class IGameKitPowerupViewHelper {
public:
    virtual ~IGameKitPowerupViewHelper() = default;
    virtual std::vector<base::Ref<IKitPowerupButtonHelper>> GetPowerupButtonsAll() = 0;
    /// The button of that kit index; a KestraneException when none has it.
    virtual base::Ref<IKitPowerupButtonHelper> GetPowerupButton(int index) = 0;
    /// The buttons whose powerup is of that type, in panel order.
    virtual std::vector<base::Ref<IKitPowerupButtonHelper>> GetByPowerupsByType(const std::string& type) = 0;
    /// A disabled panel no longer slides with the turns.
    virtual void Enable() = 0;
    virtual void Disable() = 0;
    virtual bool IsEnabled() = 0;
    /// Slides the panel in, or out.
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
};

}  // namespace varnholt::kestrane::core
