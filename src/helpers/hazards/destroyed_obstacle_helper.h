#pragma once
/// The wreck of an obstacle: its pieces (rigid bodies among its children) fall freely
/// for `freezeDelay` seconds and are then frozen in place; with `autoDestroy` the wreck
/// is removed `removeDelay` seconds after that. Game seconds.

#include "base/ref.h"
#include "stage/world/component.h"
#include "stage/world/routine.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

class DestroyedObstacleHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<DestroyedObstacleHelper>& schema);

    void Start() override;

private:
    ::stage::Routine FreezePieces();
    ::stage::Routine RemoveWreck();

    bool autoDestroy_ = false;
    base::Ref<::stage::Object> destroyedObject_;
    float freezeDelay_ = 10;
    float removeDelay_ = 3;
};

}  // namespace varnholt::kestrane::core::stage_helpers
