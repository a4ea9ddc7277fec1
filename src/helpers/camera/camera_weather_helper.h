#pragma once
/// Binds the scenes' rain to the game camera, so that its box of streaks follows the
/// camera the player looks through.

#include "base/ref.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage {
class Rain;
}

namespace varnholt::core::stage {

class CameraWeatherHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<CameraWeatherHelper>&) {}
    /// Finds the rain in the scenes.
    void Awake() override;
    /// Gives it the game camera's engine camera.
    void OnEnable() override;

private:
    base::Ref<::stage::Rain> rain_;
};

}  // namespace varnholt::core::stage
