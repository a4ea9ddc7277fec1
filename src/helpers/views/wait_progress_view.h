#pragma once
/// The spinner shown at the press point while the player holds a unit, and on the
/// screen overlay while a game is created. While shown it turns its image by -30
/// degrees about the image's forward axis every 0.1 s (one turn in 1.2 s), starting
/// from no rotation each time it is shown.
///
/// The image ("timerImage") carries a ring of dots, its children: the dot at the
/// image's current angle is the brightest and the ones behind it fade, so the ring
/// shows each step of the turn.

#include <array>

#include "base/ref.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage {
class Object;
}  // namespace stage

namespace varnholt::kestrane::core::stage_helpers {

class WaitProgressView : public ::stage::Component {
public:
    static void Describe(::stage::Schema<WaitProgressView>& schema);

    static constexpr float StepDegrees = -30;

    void Awake() override;
    void Update() override;

    /// Moves the image to a point in screen pixels (y up).
    void SetPosition(const std::array<float, 3>& xyz);
    void Show();
    void Hide();
    bool IsShown() const;

    float GetRefreshTimerInterval() const { return 0.1f; }
    /// The image's turn about its forward axis, in degrees in (-360, 0].
    float GetAngle() const;

private:
    void ShowAngle();

    base::Ref<::stage::Object> timerImage_;
    float timerRefreshTime_ = 0.1f;
};

}  // namespace varnholt::kestrane::core::stage_helpers
