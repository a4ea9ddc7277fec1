#pragma once
/// The 3D pointer on the stage: the marker object a deploy drag moves over the map. When
/// it starts it takes the size its controller gives for its distance from the game
/// camera. Show and Hide switch its object on and off.

#include "core/input/i_pointer_3d_helper.h"
#include "core/input/pointer_3d_controller.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

class Pointer3DHelper : public ::stage::Component, public IPointer3DHelper {
public:
    static void Describe(::stage::Schema<Pointer3DHelper>&) {}

    /// Hands itself and the game camera to the controller.
    void OnEnable() override;
    /// Sizes the pointer once.
    void Start() override { pointer3DController_.Init(); }

    void Hide() override;
    void Show() override;
    void SetPosition(const Vector3& position) override;
    Vector3 GetPosition() override;
    void SetScale(const Vector3& scaleXYZ) override;
    void Destroy() override;

    Pointer3DController& Controller() { return pointer3DController_; }

private:
    Pointer3DController pointer3DController_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
