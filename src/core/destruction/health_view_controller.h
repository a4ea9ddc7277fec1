#pragma once
/// The pulse of the marker above a unit whose size shows its health: it rests at the
/// size of the current health for `kContractWaitTime` seconds, then shrinks a little
/// for `kExpandWaitTime` seconds, in turn. A change of health shows at the next phase
/// change. Scales are the marker's local scale.

#include <optional>

#include "base/event.h"
#include "base/ref.h"
#include "core/destruction/stamina_animation_id.h"
#include "core/maths/transformation_helper.h"

namespace varnholt::kestrane::core {

class IHealthViewHelper;
class IUnitDestructHelper;

class HealthViewController : public base::Trackable {
public:
    static constexpr float kExpandWaitTime = 0.25f;
    static constexpr float kContractWaitTime = 0.75f;
    /// The size of the marker of a unit without health.
    static constexpr float kDepletedScale = 0.01f;

    void SetHealthViewHelper(base::Ref<IHealthViewHelper> healthViewHelper);
    /// Listens to the unit's health (and stops listening to a former unit).
    void SetUnitDestructHelper(base::Ref<IUnitDestructHelper> unitDestructHelper);
    /// At the marker's first frame, with its local scale then.
    void Init(const Vector3& startScale);
    void Update(float deltaTimeSeconds);
    void UpdateScale(float health);

    StaminaAnimationId GetAnimationId() const { return animationId_; }
    /// The scale that shows the current health; none before Init.
    const std::optional<Vector3>& GetScale() const { return scale_; }

private:
    base::Ref<IHealthViewHelper> healthViewHelper_;
    base::Ref<IUnitDestructHelper> unitDestructHelper_;
    base::HandlerId healthChangedHandler_;
    float contractTime_ = kContractWaitTime;
    float expandTime_ = kExpandWaitTime;
    StaminaAnimationId animationId_ = StaminaAnimationId::Contract;
    Vector3 startScale_{};
    float startHealth_ = 0;
    std::optional<Vector3> scale_;
};

}  // namespace varnholt::kestrane::core
