/*
 * Ties the controller's data types to their schemas, looks up states and parameters by name, and
 * checks a whole controller for mistakes. The Describe methods pair names with members, and the
 * asset registration runs at static initialisation. Problem builds on the two lookups and on Type,
 * and returns a sentence for the first mistake it meets. Its order matters, since later checks
 * rely on what earlier ones have ruled out.
 */
#include "stage/animation/animator_controller.h"

#include <fmt/format.h>

namespace stage {

// The strings are separate from the C++ member names, so renaming a member here does not by itself
// change the name the schema knows.
void AnimatorParameter::Describe(Schema<AnimatorParameter>& schema) {
    schema.Field("name", &AnimatorParameter::name)
        .Field("type", &AnimatorParameter::type)
        .Field("value", &AnimatorParameter::value);
}

void AnimatorCondition::Describe(Schema<AnimatorCondition>& schema) {
    schema.Field("parameter", &AnimatorCondition::parameter)
        .Field("mode", &AnimatorCondition::mode)
        .Field("threshold", &AnimatorCondition::threshold);
}

void AnimatorState::Describe(Schema<AnimatorState>& schema) {
    schema.Field("name", &AnimatorState::name)
        .Field("clip", &AnimatorState::clip)
        .Field("speed", &AnimatorState::speed);
}

void AnimatorTransition::Describe(Schema<AnimatorTransition>& schema) {
    schema.Field("from", &AnimatorTransition::from)
        .Field("to", &AnimatorTransition::to)
        .Field("conditions", &AnimatorTransition::conditions)
        .Field("exitTime", &AnimatorTransition::exitTime)
        .Field("duration", &AnimatorTransition::duration);
}

void AnimatorController::Describe(Schema<AnimatorController>& schema) {
    schema.Field("parameters", &AnimatorController::parameters)
        .Field("defaultState", &AnimatorController::defaultState)
        .Field("states", &AnimatorController::states)
        .Field("transitions", &AnimatorController::transitions);
}
const bool registered = RegisterAsset<AnimatorController>("AnimatorController");

// The match is exact and case-sensitive: "Float" gives no type, which Problem then reports.
std::optional<ParameterType> AnimatorParameter::Type() const {
    if (type == "float")
        return ParameterType::Float;
    if (type == "int")
        return ParameterType::Int;
    if (type == "bool")
        return ParameterType::Bool;
    if (type == "trigger")
        return ParameterType::Trigger;
    return std::nullopt;
}

// A linear scan in which the first match wins. Index 0 is a valid result, so test the optional
// itself and not the number in it.
std::optional<std::size_t> AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name)
            return i;
    return std::nullopt;
}

std::optional<std::size_t> AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name)
            return i;
    return std::nullopt;
}

// Stops at the first mistake, so a controller with several shows them one at a time as each is
// mended.
std::optional<std::string> AnimatorController::Problem() const {
    if (states.empty())
        return std::string("it has no states");
    for (const AnimatorParameter& p : parameters)
        if (!p.Type())
            return fmt::format("parameter \"{}\" has type \"{}\", not float, int, bool or trigger", p.name,
                               p.type);
    for (std::size_t i = 0; i < states.size(); ++i) {
        const AnimatorState& state = states[i];
        if (!state.clip)
            return fmt::format("state \"{}\" has no clip", state.name);
        if (state.speed < 0)
            return fmt::format("state \"{}\" has a negative speed", state.name);
        // FindState returns the first index with a name, so any other index means a duplicate.
        // With states idle, walk, idle, the check at i = 2 finds 0 and reports "idle".
        if (FindState(state.name) != i)
            return fmt::format("two states are named \"{}\"", state.name);
        // The clip is known to be non-null here because of the check at the top of the loop.
        if (auto problem = state.clip->Problem())
            return fmt::format("clip \"{}\" of state \"{}\": {}", state.clip->AssetName(), state.name,
                               *problem);
    }
    // An empty default is accepted, as it stands for the first state, which the first check has
    // shown to exist.
    if (!defaultState.empty() && !FindState(defaultState))
        return fmt::format("its default state \"{}\" is not one of its states", defaultState);
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        const AnimatorTransition& t = transitions[i];
        const std::string which = fmt::format("transition {} ({} to {})", i, t.from, t.to);
        // "any" is accepted without a lookup, but only as a source: the target must be the name of
        // a real state.
        if (t.from != "any" && !FindState(t.from))
            return fmt::format("{} leaves state \"{}\", which it does not have", which, t.from);
        if (!FindState(t.to))
            return fmt::format("{} goes to state \"{}\", which it does not have", which, t.to);
        if (t.conditions.empty() && !t.exitTime)
            return fmt::format("{} has neither conditions nor an exit time, so it would never stop firing",
                               which);
        if (t.duration < 0)
            return fmt::format("{} has a negative duration", which);
        for (const AnimatorCondition& c : t.conditions) {
            const auto p = FindParameter(c.parameter);
            if (!p)
                return fmt::format("{} tests parameter \"{}\", which it does not have", which, c.parameter);
            // Type cannot be empty here, since the loop over the parameters has already returned
            // for an unknown type.
            const ParameterType type = *parameters[*p].Type();
            const bool boolean = type == ParameterType::Bool || type == ParameterType::Trigger;
            const bool logical = c.mode == "true" || c.mode == "false";
            const bool numeric =
                c.mode == "greater" || c.mode == "less" || c.mode == "equals" || c.mode == "notEquals";
            if (!logical && !numeric)
                return fmt::format(
                    "{}: condition mode \"{}\" is not true, false, greater, less, equals or "
                    "notEquals",
                    which, c.mode);
            // Bools and triggers take only true or false, and numbers only comparisons. A trigger
            // is narrower still: "false" is logical but is refused, leaving "true" as its one
            // mode.
            if (boolean != logical || (type == ParameterType::Trigger && c.mode != "true"))
                return fmt::format("{}: condition \"{}\" does not fit the {} parameter \"{}\"", which, c.mode,
                                   parameters[*p].type, c.parameter);
        }
    }
    return std::nullopt;
}

}  // namespace stage
