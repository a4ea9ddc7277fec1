#pragma once
/// Sizes the 3D pointer by its distance from the game camera, so that it reads the same
/// near and far: the distance x ScaleModifier, never below MinScale. Sized once, when
/// the pointer starts; it keeps that size while it moves.

#include "base/ref.h"

namespace varnholt::core {
class ICameraHelper;
}

namespace varnholt::kestrane::core {

class IPointer3DHelper;

class Pointer3DController {
public:
    static constexpr float ScaleModifier = 0.025f;
    static constexpr float MinScale = 0.75f;

    /// Scales the pointer for its distance now; nothing without a pointer or a camera.
    void Init();
    void SetPointer3DHelper(base::Ref<IPointer3DHelper> value) { pointer3DHelper_ = std::move(value); }
    void SetCameraHelper(base::Ref<::varnholt::core::ICameraHelper> value) {
        cameraHelper_ = std::move(value);
    }

private:
    base::Ref<IPointer3DHelper> pointer3DHelper_;
    base::Ref<::varnholt::core::ICameraHelper> cameraHelper_;
};

}  // namespace varnholt::kestrane::core
