#pragma once
/// The state machine an `Animator` plays, a data asset ("assets/animations/figure.json"
/// with {"type": "AnimatorController", "fields": {...}}): named parameters, states that
/// each play a clip, and transitions between states that fire when all their
/// conditions on the parameters hold (and, with an exit time, once the state has played
/// that share of its clip), cross-fading over `duration` seconds.
///
/// A transition "from" "any" leaves any state but its own target. Transitions are tried
/// in their order; the first that holds fires, and uses up the triggers it tests.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "stage/animation/animation_clip.h"
#include "stage/world/schema.h"

namespace stage {

enum class ParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    static void Describe(Schema<AnimatorParameter>& schema);
    std::string name;
    /// "float", "int", "bool" or "trigger".
    std::string type = "bool";
    /// The starting value; 0 is false, anything else true.
    float value = 0;

    std::optional<ParameterType> Type() const;
};

struct AnimatorCondition {
    static void Describe(Schema<AnimatorCondition>& schema);
    std::string parameter;
    /// "true" and "false" (bools; "true" for a trigger that is set), "greater", "less",
    /// "equals" and "notEquals" (numbers, against `threshold`).
    std::string mode = "true";
    float threshold = 0;
};

struct AnimatorState {
    static void Describe(Schema<AnimatorState>& schema);
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    /// Multiplies the pace of the clip; 0 holds it.
    float speed = 1;
};

struct AnimatorTransition {
    static void Describe(Schema<AnimatorTransition>& schema);
    /// A state's name, or "any".
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    /// The share of its clip (1 is one pass) the state must have played first; none for
    /// a transition that may fire at once.
    std::optional<float> exitTime;
    /// Seconds of cross-fade.
    float duration = 0.15f;
};

class AnimatorController : public DataAsset {
public:
    static void Describe(Schema<AnimatorController>& schema);

    std::vector<AnimatorParameter> parameters;
    /// The state it starts in; empty for the first.
    std::string defaultState;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;

    /// The index of the state named `name`.
    std::optional<std::size_t> FindState(std::string_view name) const;
    std::optional<std::size_t> FindParameter(std::string_view name) const;
    /// What is wrong with it (a state or parameter named but missing, a state without a
    /// clip, a transition that could never fire or never stop firing), for the log.
    std::optional<std::string> Problem() const;
};

}  // namespace stage
