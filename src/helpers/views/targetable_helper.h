#pragma once
/// A stand-in target that answers nothing: every operation raises a not-implemented
/// error; only its two events can be listened to. It switches itself off at its first
/// frame.

#include "core/destruction/i_destructible_helper.h"
#include "core/unit/i_targetable_helper.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

class TargetableHelper : public ::stage::Component, public ITargetableHelper {
public:
    static void Describe(::stage::Schema<TargetableHelper>& /*schema*/) {}

    bool IsActive() override;
    float GetMoveSpeed() override;
    Vector3 GetForward() override;
    base::Ref<IDestructibleHelper> GetDestructibleHelper() override;
    int GetInstanceId() override;
    Vector3 GetTargetPointXYZ() override;
    bool Validate() override;

    HealthChangedEventHandler OnHealthChanged;
    DestructEventHandler OnDestruct;

    void Start() override { SetEnabled(false); }
};

}  // namespace varnholt::kestrane::core::stage_helpers
