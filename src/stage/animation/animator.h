#pragma once
/// Plays an `AnimatorController` on its object: keeps the controller's parameters,
/// takes the transitions they allow, cross-fades the states' clips onto the object and
/// the children they name, and calls the clips' events.
///
/// It runs in `LateUpdate` on the game clock (scaled time), with or without drawing:
/// parameters set during a frame's updates are seen that frame, and at time scale 0
/// nothing moves, no transition is taken and no event fires. An event fires exactly once each time the
/// playing clip passes its time, also when one frame steps over it (or over several passes of a looping
/// clip); events fire in time order after the frame's transitions and pose, so a method they call may set
/// parameters or play a state for the next frame.
///
/// Asking for a parameter or state the controller lacks, or one of another type, is
/// logged as an error that names it, and changes nothing.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "stage/animation/animator_controller.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage {

class Transform;

/// A parameter's starting value on one animator, in place of the controller's.
struct AnimatorParameterValue {
    static void Describe(Schema<AnimatorParameterValue>& schema);
    std::string name;
    float value = 0;
};

class Animator : public Component {
public:
    static void Describe(Schema<Animator>& schema);

    void Awake() override;
    void LateUpdate() override;

    /// Changes the controller (null stops animating) and starts in its default state.
    void SetController(std::shared_ptr<AnimatorController> controller);
    const std::shared_ptr<AnimatorController>& Controller() const { return controller_; }

    void SetBool(const std::string& name, bool value);
    void SetFloat(const std::string& name, float value);
    void SetInteger(const std::string& name, int value);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool GetBool(const std::string& name) const;
    float GetFloat(const std::string& name) const;
    int GetInteger(const std::string& name) const;

    /// Jumps to state `name` from its start, ending any cross-fade.
    void Play(const std::string& name);
    /// Fades from what plays now into state `name` over `seconds`.
    void CrossFade(const std::string& name, float seconds);

    /// The state that plays (during a cross-fade, the one faded from); empty without a
    /// usable controller.
    std::string CurrentState() const;
    /// The state faded into, during a cross-fade.
    std::optional<std::string> NextState() const;
    bool IsInTransition() const { return next_.has_value(); }
    /// Passes of the current state's clip played so far (1.5 is halfway through the second).
    float NormalizedTime() const;

    /// Multiplies the pace of every state; 0 holds the animation.
    float speed = 1;
    /// Starting values that differ from the controller's (a figure placed mid-march).
    std::vector<AnimatorParameterValue> startValues;

private:
    struct Playing {
        std::size_t state = 0;
        double time = 0;  // clip seconds since the state began, not wrapped (a double, for games of days)
    };
    struct Fade {
        Playing target;
        float duration = 0;
        float elapsed = 0;
    };
    /// One animated property of one transform, with the value it had at rest (for clips
    /// that do not move it) and what was last applied (to take back an additive offset).
    struct Channel {
        base::Ref<Object> object;
        TrackProperty property = TrackProperty::Position;
        bool additive = false;
        Vec3 rest{0, 0, 0};
        Vec3 applied{0, 0, 0};
        std::optional<Vec4>
            written;  // the local value written last (a rotation as x, y, z, w), to spot other writers
    };
    struct PendingEvent {
        const AnimationClip* clip;
        const AnimationEvent* event;
        double at;  // clip seconds since its state began
    };

    void Bind();
    std::optional<std::size_t> Parameter(const std::string& name, ParameterType wanted,
                                         const char* use) const;
    std::optional<std::size_t> State(const std::string& name, const char* use) const;
    bool Holds(const AnimatorTransition& transition, const Playing& playing) const;
    void TakeTransitions();
    void Advance(Playing& playing, float dt, std::vector<PendingEvent>& events) const;
    Vec3 ValueOf(const Channel& channel, std::size_t channelIndex, const Playing& playing) const;
    void Apply();
    void Fire(const PendingEvent& pending);

    std::shared_ptr<AnimatorController> controller_;
    bool usable_ = false;
    std::vector<float> values_;  // one per controller parameter; bools and triggers 0 or 1
    std::vector<Channel> channels_;
    /// For each state, each channel's track in its clip (or none).
    std::vector<std::vector<const AnimationTrack*>> tracks_;
    Playing current_;
    std::optional<Fade> next_;
    // Kept from frame to frame, so that firing events allocates nothing once warm.
    std::vector<PendingEvent> pending_;
    std::vector<base::Ref<Component>> targets_;
};

}  // namespace stage
