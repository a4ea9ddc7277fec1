/*
 * Runs an animation controller's state machine on an object and writes the resulting pose into
 * transforms. Bind checks the controller and resolves its clips' tracks into channels, one for
 * each object and property, that the states share; until it succeeds `usable_` is false and
 * nothing plays. The setters change `values_`, which transitions read. Each frame LateUpdate takes
 * a transition, advances the playing clips while collecting their events, applies the blended pose
 * and only then calls the events' methods, since those may change the animator itself.
 */
#include "stage/animation/animator.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include <fmt/format.h>

#include "base/log.h"
#include "stage/world/clock.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace stage {

void AnimatorParameterValue::Describe(Schema<AnimatorParameterValue>& schema) {
    schema.Field("name", &AnimatorParameterValue::name).Field("value", &AnimatorParameterValue::value);
}

// The data's "parameters" fill `startValues`, not the live values: Bind reads them once, so a
// later change there shows only after another binding.
void Animator::Describe(Schema<Animator>& schema) {
    schema.Field("controller", &Animator::controller_)
        .Field("speed", &Animator::speed)
        .Field("parameters", &Animator::startValues)
        .Method("SetTrigger", &Animator::SetTrigger)
        .Method("ResetTrigger", &Animator::ResetTrigger)
        .Method("Play", &Animator::Play);
}
const bool registered = RegisterComponent<Animator>("Animator");

namespace {

// A frame that steps over more passes than this of a very short looping clip fires
// only this many: the frame is late anyway, and the log of a runaway stays readable.
constexpr int kMostPassesAFrame = 64;

// The value that changes nothing when applied as an offset: a factor of 1 for scales, 0 for what
// is added.
Vec3 Identity(TrackProperty property) {
    return property == TrackProperty::Scale ? Vec3(1) : Vec3(0);
}

Vec3 ReadLocal(const Transform& t, TrackProperty property) {
    switch (property) {
        case TrackProperty::Position:
            return t.LocalPosition();
        case TrackProperty::Rotation:
            return t.LocalEulerAngles();
        case TrackProperty::Scale:
            return t.LocalScale();
    }
    return Vec3(0);
}

// Playing time keeps growing past the clip's end, so it is brought into the clip here. At 5 s a 2
// s clip is sampled at 1 s if it loops, and held at 2 s if not.
float ClipTime(const AnimationClip& clip, double time) {
    const double length = clip.Duration();
    return static_cast<float>(clip.loop ? std::fmod(time, length) : std::min(time, length));
}

// Falls back to a lookup by the object's dynamic class when the component carries no type of its
// own. May still be null.
const ComponentType* TypeOf(const Component& component) {
    return component.Type() ? component.Type() : FindComponentType(typeid(component));
}

}  // namespace

void Animator::Awake() {
    Bind();
}

// Binding starts over: the default state from time 0, no fade, and parameters back at their start
// values.
void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    controller_ = std::move(controller);
    Bind();
}

// Clears everything before the first early return, so a missing or faulty controller leaves
// nothing of the previous one behind.
void Animator::Bind() {
    usable_ = false;
    channels_.clear();
    tracks_.clear();
    next_.reset();
    current_ = {};
    values_.clear();
    if (!controller_)
        return;
    const AnimatorController& c = *controller_;
    // The gate for all later code: lookups of states, parameters, types and track properties are
    // dereferenced without a check of their own, here and in every frame.
    if (auto problem = c.Problem()) {
        Log().Errorf("{}: Animator: controller \"{}\": {}", Owner().Path(), c.AssetName(), *problem);
        return;
    }
    // Kept in the controller's order, so an index from FindParameter also addresses `values_`. A
    // trigger starts unset whatever default it carries.
    for (const AnimatorParameter& p : c.parameters)
        values_.push_back(p.Type() == ParameterType::Trigger ? 0.0f : p.value);
    // These override the controller's defaults; for a name listed twice the last entry wins. An
    // unknown name is logged and skipped.
    for (const AnimatorParameterValue& start : startValues) {
        if (const auto i = c.FindParameter(start.name))
            values_[*i] = start.value;
        else
            Log().Errorf("{}: Animator: controller \"{}\" has no parameter \"{}\" to start from",
                         Owner().Path(), c.AssetName(), start.name);
    }
    // A table with a row for each state and a column for each channel; null means that the state's
    // clip does not move that channel.
    tracks_.resize(c.states.size());
    for (std::size_t s = 0; s < c.states.size(); ++s) {
        const AnimationClip& clip = *c.states[s].clip;
        // A misspelt component or method is told now rather than when the event comes.
        for (const AnimationEvent& event : clip.events) {
            // Without a component name the receivers are known only when the event fires, so there
            // is nothing to look up yet.
            if (event.component.empty())
                continue;
            const ComponentType* type = FindComponentType(event.component);
            if (!type)
                Log().Errorf("{}: Animator: an event of clip \"{}\" names the unknown component \"{}\"",
                             Owner().Path(), clip.AssetName(), event.component);
            else if (std::find(type->methodNames.begin(), type->methodNames.end(), event.method) ==
                     type->methodNames.end())
                Log().Errorf(
                    "{}: Animator: an event of clip \"{}\" calls {}.{}, which is not a bindable method",
                    Owner().Path(), clip.AssetName(), event.component, event.method);
        }
        for (const AnimationTrack& track : clip.tracks) {
            Object* object = track.path.empty() ? &Owner() : Owner().FindChild(track.path);
            if (!object) {
                Log().Errorf(
                    "{}: Animator: clip \"{}\" of state \"{}\" animates \"{}\", which is not below it",
                    Owner().Path(), clip.AssetName(), c.states[s].name, track.path);
                continue;
            }
            const TrackProperty property = *track.Property();
            // Clips of different states that move the same property of the same object must meet
            // in one channel, or a fade could not blend between them.
            auto channel = std::find_if(channels_.begin(), channels_.end(), [&](const Channel& ch) {
                return ch.object.Get() == object && ch.property == property;
            });
            if (channel == channels_.end()) {
                Channel added;
                added.object = object;
                added.property = property;
                added.additive = clip.additive;
                // The pose found at binding is what an absolute channel returns to in states that
                // do not animate it.
                added.rest = ReadLocal(object->GetTransform(), property);
                added.applied = Identity(property);
                channels_.push_back(added);
                // Every row grows, not just this state's, so that any state can be indexed by any
                // channel. With three states, a new third channel makes all three rows three long.
                for (auto& list : tracks_)
                    list.push_back(nullptr);
                // Taken afresh because push_back may have moved the vector's storage.
                channel = channels_.end() - 1;
            } else if (channel->additive != clip.additive) {
                // The first clip to use a channel decides whether it is additive. A track that
                // disagrees is left out, its entry stays null, and the rest of its clip still
                // plays.
                Log().Errorf(
                    "{}: Animator: clip \"{}\" of state \"{}\" moves the {} of \"{}\" {}, but another clip "
                    "moves it {}",
                    Owner().Path(), clip.AssetName(), c.states[s].name, track.property, object->Path(),
                    clip.additive ? "additively" : "absolutely", clip.additive ? "absolutely" : "additively");
                continue;
            }
            // Points into the clip's own track list, so that list must not be resized while bound.
            // A second track of one clip for the same channel replaces the first.
            tracks_[s][static_cast<std::size_t>(channel - channels_.begin())] = &track;
        }
    }
    current_.state = c.defaultState.empty() ? 0 : *c.FindState(c.defaultState);
    usable_ = true;
}

// The shared gate of the setters and getters: gives an index into `values_`, or logs the reason
// under the caller's name in `use`. Types must match exactly, so GetFloat on an Int parameter logs
// an error and returns 0.
std::optional<std::size_t> Animator::Parameter(const std::string& name, ParameterType wanted,
                                               const char* use) const {
    if (!controller_ || !usable_) {
        Log().Errorf("{}: Animator: {} \"{}\" without a usable controller", Owner().Path(), use, name);
        return std::nullopt;
    }
    const auto index = controller_->FindParameter(name);
    if (!index) {
        Log().Errorf("{}: Animator: controller \"{}\" has no parameter \"{}\" ({})", Owner().Path(),
                     controller_->AssetName(), name, use);
        return std::nullopt;
    }
    const ParameterType type = *controller_->parameters[*index].Type();
    if (type != wanted) {
        Log().Errorf("{}: Animator: parameter \"{}\" of controller \"{}\" is a {} ({})", Owner().Path(), name,
                     controller_->AssetName(), controller_->parameters[*index].type, use);
        return std::nullopt;
    }
    return index;
}

// The same gate for states. It fails while no usable controller is bound, so Play and CrossFade
// then change nothing.
std::optional<std::size_t> Animator::State(const std::string& name, const char* use) const {
    if (!controller_ || !usable_) {
        Log().Errorf("{}: Animator: {} \"{}\" without a usable controller", Owner().Path(), use, name);
        return std::nullopt;
    }
    const auto index = controller_->FindState(name);
    if (!index)
        Log().Errorf("{}: Animator: controller \"{}\" has no state \"{}\" ({})", Owner().Path(),
                     controller_->AssetName(), name, use);
    return index;
}

void Animator::SetBool(const std::string& name, bool value) {
    // All kinds of parameter share one float array; a bool is stored as 1 or 0 and read back as
    // "not zero".
    if (auto i = Parameter(name, ParameterType::Bool, "SetBool"))
        values_[*i] = value ? 1.0f : 0.0f;
}

void Animator::SetFloat(const std::string& name, float value) {
    if (auto i = Parameter(name, ParameterType::Float, "SetFloat"))
        values_[*i] = value;
}

void Animator::SetInteger(const std::string& name, int value) {
    if (auto i = Parameter(name, ParameterType::Int, "SetInteger"))
        values_[*i] = static_cast<float>(value);
}

// The trigger stays set, across frames and fades, until a transition that names it is taken or
// ResetTrigger clears it. Setting it twice counts once.
void Animator::SetTrigger(const std::string& name) {
    if (auto i = Parameter(name, ParameterType::Trigger, "SetTrigger"))
        values_[*i] = 1;
}

void Animator::ResetTrigger(const std::string& name) {
    if (auto i = Parameter(name, ParameterType::Trigger, "ResetTrigger"))
        values_[*i] = 0;
}

bool Animator::GetBool(const std::string& name) const {
    const auto i = Parameter(name, ParameterType::Bool, "GetBool");
    return i && values_[*i] != 0;
}

float Animator::GetFloat(const std::string& name) const {
    const auto i = Parameter(name, ParameterType::Float, "GetFloat");
    return i ? values_[*i] : 0.0f;
}

int Animator::GetInteger(const std::string& name) const {
    const auto i = Parameter(name, ParameterType::Int, "GetInteger");
    return i ? static_cast<int>(values_[*i]) : 0;
}

// Cuts off a running fade and restarts the state even if it is already current. As time starts at
// 0, the clip's events at 0 fire on the next advance.
void Animator::Play(const std::string& name) {
    if (auto s = State(name, "Play")) {
        next_.reset();
        current_ = {*s, 0};
    }
}

void Animator::CrossFade(const std::string& name, float seconds) {
    if (auto s = State(name, "CrossFade")) {
        if (seconds <= 0) {
            next_.reset();
            current_ = {*s, 0};
        } else {
            // The current state plays on under the fade. A fade already running is replaced, its
            // target dropped, and the weight starts from 0 again.
            next_ = Fade{{*s, 0}, seconds, 0};
        }
    }
}

// During a fade this is still the state being left; the target takes over when the fade ends.
std::string Animator::CurrentState() const {
    return usable_ ? controller_->states[current_.state].name : std::string();
}

std::optional<std::string> Animator::NextState() const {
    if (!usable_ || !next_)
        return std::nullopt;
    return controller_->states[next_->target.state].name;
}

// Counts passes and is not wrapped: 3 s into a 2 s clip is 1.5, whether or not it loops.
float Animator::NormalizedTime() const {
    if (!usable_)
        return 0;
    return static_cast<float>(current_.time / controller_->states[current_.state].clip->Duration());
}

bool Animator::Holds(const AnimatorTransition& transition, const Playing& playing) const {
    const AnimatorController& c = *controller_;
    // Exit time is in passes of the clip: 0.9 of a 2 s clip is reached at 1.8 s. Since playing
    // time is not wrapped, it stays reached in later passes.
    if (transition.exitTime && playing.time / c.states[playing.state].clip->Duration() < *transition.exitTime)
        return false;
    for (const AnimatorCondition& condition : transition.conditions) {
        // A trigger is tested like a bool, with 1 for set. All conditions must hold; a mode not
        // listed below never does, and a transition without conditions or exit time holds at once.
        const float value = values_[*c.FindParameter(condition.parameter)];
        bool holds = false;
        if (condition.mode == "true")
            holds = value != 0;
        else if (condition.mode == "false")
            holds = value == 0;
        else if (condition.mode == "greater")
            holds = value > condition.threshold;
        else if (condition.mode == "less")
            holds = value < condition.threshold;
        else if (condition.mode == "equals")
            holds = value == condition.threshold;
        else if (condition.mode == "notEquals")
            holds = value != condition.threshold;
        if (!holds)
            return false;
    }
    return true;
}

// At most one transition is taken in a call, and the first in the controller's list that holds
// wins, so the list order is a priority.
void Animator::TakeTransitions() {
    // A cross-fade runs to its end before the next transition is considered.
    if (next_)
        return;
    const AnimatorController& c = *controller_;
    const std::string& from = c.states[current_.state].name;
    for (const AnimatorTransition& transition : c.transitions) {
        const std::size_t to = *c.FindState(transition.to);
        // "any" skips transitions into the current state, which would otherwise restart it again
        // and again while their conditions hold. A transition that names its source may lead back
        // to itself.
        if (transition.from == "any" ? to == current_.state : transition.from != from)
            continue;
        if (!Holds(transition, current_))
            continue;
        // Triggers are used up only by the transition taken. One whose other conditions failed
        // leaves its trigger set for a later frame.
        for (const AnimatorCondition& condition : transition.conditions) {
            const std::size_t p = *c.FindParameter(condition.parameter);
            if (c.parameters[p].Type() == ParameterType::Trigger)
                values_[p] = 0;
        }
        if (transition.duration <= 0)
            current_ = {to, 0};
        else
            next_ = Fade{{to, 0}, transition.duration, 0};
        return;
    }
}

void Animator::Advance(Playing& playing, float dt, std::vector<PendingEvent>& events) const {
    const AnimatorState& state = controller_->states[playing.state];
    const double step = static_cast<double>(dt) * state.speed * speed;
    // A zero, negative or NaN step leaves the time alone and fires nothing; clips do not play
    // backwards.
    if (!(step > 0))
        return;
    const AnimationClip& clip = *state.clip;
    const double from = playing.time;
    const double to = from + step;
    playing.time = to;
    // Only the events added by this call are sorted below, so during a fade the current state's
    // events come before the target's.
    const std::size_t start = events.size();
    if (clip.loop) {
        const double length = clip.Duration();
        // Every pass the step touches is searched. For a 2 s clip going from 1.9 to 2.3, passes 0
        // and 1 are tried, and an event at 0.1 fires in pass 1, at 2.1.
        const double first = std::floor(from / length);
        const double last = std::min(std::floor(to / length), first + kMostPassesAFrame);
        for (double pass = first; pass <= last; ++pass)
            for (const AnimationEvent& event : clip.events) {
                const double at = pass * length + event.time;
                // The start counts and the end does not, so consecutive frames neither repeat nor
                // lose an event: one at 1.0 is left out of 0.9 to 1.0 and fires in 1.0 to 1.1.
                if (at >= from && at < to)
                    events.push_back({&clip, &event, at});
            }
    } else {
        // Time runs on past the end of a clip that does not loop, so each event is passed once
        // until the state is entered again.
        for (const AnimationEvent& event : clip.events)
            if (event.time >= from && event.time < to)
                events.push_back({&clip, &event, event.time});
    }
    // In time order, ties in the clip's order; a frame's few events sort in place
    // without the buffer a stable sort would take.
    for (std::size_t i = start + 1; i < events.size(); ++i)
        for (std::size_t j = i; j > start && events[j].at < events[j - 1].at; --j)
            std::swap(events[j], events[j - 1]);
}

// A state without a track for the channel still yields a value, so fades always have two ends: no
// offset for an additive channel, the rest pose for an absolute one.
Vec3 Animator::ValueOf(const Channel& channel, std::size_t channelIndex, const Playing& playing) const {
    const AnimationTrack* track = tracks_[playing.state][channelIndex];
    if (!track)
        return channel.additive ? Identity(channel.property) : channel.rest;
    return track->Sample(ClipTime(*controller_->states[playing.state].clip, playing.time));
}

void Animator::Apply() {
    // The target's share: 0.1 s into a 0.4 s fade it is 0.25, which takes a value from 0 towards 8
    // to 2.
    const float weight = next_ ? std::clamp(next_->elapsed / next_->duration, 0.0f, 1.0f) : 0.0f;
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        Channel& channel = channels_[i];
        Object* object = channel.object.Get();
        if (!object)
            continue;
        Vec3 value = ValueOf(channel, i, current_);
        // Rotations blend as Euler angles, not along the shorter arc: halfway from 350 to 10
        // degrees is 180.
        if (next_)
            value += (ValueOf(channel, i, next_->target) - value) * weight;
        Transform& t = object->GetTransform();
        if (!channel.additive) {
            if (channel.property == TrackProperty::Position)
                t.SetLocalPosition(value);
            else if (channel.property == TrackProperty::Rotation)
                t.SetLocalRotation(FromEuler(value));
            else
                t.SetLocalScale(value);
            // An absolute channel overwrites whatever is there, so it needs none of the
            // bookkeeping below.
            continue;
        }
        // The offset applied last frame is taken back first, unless something else has
        // set the value since: then what it set is the base.
        const auto unchanged = [&](Vec4 now) { return channel.written && *channel.written == now; };
        // Say the offset was 1 and 6 was written. If 6 is still there, the base is 5 and a new
        // offset of 2 gives 7; if other code has since set 8, the base is 8 and the result 10.
        // Without this, offsets would add up frame after frame.
        switch (channel.property) {
            case TrackProperty::Position: {
                const Vec3 now = t.LocalPosition();
                const Vec3 base = unchanged(Vec4(now, 0)) ? now - channel.applied : now;
                t.SetLocalPosition(base + value);
                // Read back from the transform rather than taken from the sum, because next
                // frame's comparison is exact.
                channel.written = Vec4(t.LocalPosition(), 0);
                break;
            }
            case TrackProperty::Rotation: {
                const Quat now = t.LocalRotation();
                const Vec4 nowRaw(now.x, now.y, now.z, now.w);
                // The offset is multiplied on the right, so it turns about the object's own axes
                // and its inverse has to go on the right as well.
                const Quat base = unchanged(nowRaw) ? now * glm::inverse(FromEuler(channel.applied)) : now;
                // Normalized because rounding from undoing and redoing the offset each frame would
                // otherwise build up in the quaternion.
                t.SetLocalRotation(glm::normalize(base * FromEuler(value)));
                const Quat set = t.LocalRotation();
                channel.written = Vec4(set.x, set.y, set.z, set.w);
                break;
            }
            case TrackProperty::Scale: {
                const Vec3 now = t.LocalScale();
                // Factors are taken back by division, axis by axis: 3 written with a factor of 1.5
                // gives a base of 2. A zero factor is not divided by.
                Vec3 base = now;
                if (unchanged(Vec4(now, 0)))
                    for (int k = 0; k < 3; ++k)
                        if (channel.applied[k] != 0)
                            base[k] = now[k] / channel.applied[k];
                t.SetLocalScale(base * value);
                channel.written = Vec4(t.LocalScale(), 0);
                break;
            }
        }
        // Kept as the offset to take back on the next call.
        channel.applied = value;
    }
}

// Calls the event's method on the fitting components of the owner. Failures are logged with the
// clip and event time and do not stop the remaining calls.
void Animator::Fire(const PendingEvent& pending) {
    const AnimationEvent& event = *pending.event;
    const base::Value argument = event.Argument();
    const auto where = [&] {
        return fmt::format("{}: Animator: event {} at {} s of clip \"{}\"", Owner().Path(), event.method,
                           event.time, pending.clip->AssetName());
    };
    // Listed first, so a method that adds or removes components does not disturb the walk.
    std::vector<base::Ref<Component>>& candidates = targets_;
    candidates.clear();
    for (const auto& component : Owner().Components()) {
        if (component->IsBeingDestroyed())
            continue;
        const ComponentType* type = TypeOf(*component);
        if (!type)
            continue;
        // A named component is matched by type alone, so a missing method shows up as NoSuchMethod
        // below. Without a name, having the method is what selects a component.
        if (!event.component.empty() ? type->name == event.component
                                     : std::find(type->methodNames.begin(), type->methodNames.end(),
                                                 event.method) != type->methodNames.end())
            candidates.emplace_back(component.get());
    }
    if (candidates.empty()) {
        if (event.component.empty())
            Log().Errorf("{}: no component there has a bindable method \"{}\"", where(), event.method);
        else
            Log().Errorf("{}: there is no {} there", where(), event.component);
        return;
    }
    for (const base::Ref<Component>& ref : candidates) {
        Component* component = ref.Get();
        // Looked up again for each call, since a method called earlier in this loop may have
        // destroyed the component.
        if (!component)
            continue;
        try {
            switch (TypeOf(*component)->invokeMethod(*component, event.method, argument)) {
                case CallResult::Done:
                    break;
                case CallResult::NoSuchMethod:
                    Log().Errorf("{}: {} has no bindable method \"{}\"", where(), event.component,
                                 event.method);
                    break;
                case CallResult::BadArguments:
                    Log().Errorf("{}: the method does not take a {} argument", where(),
                                 base::ValueTypeName(argument));
                    break;
            }
        } catch (const std::exception& e) {
            Log().Errorf("{}: {}", where(), e.what());
        }
    }
}

void Animator::LateUpdate() {
    if (!usable_)
        return;
    // Frozen game time holds everything, transitions too, until the clock moves again.
    const float dt = GetStage().GetClock().DeltaTime();
    if (!(dt > 0))
        return;
    // Before advancing, so that a state entered now already moves and fires its first events in
    // this frame.
    TakeTransitions();
    std::vector<PendingEvent>& events = pending_;
    events.clear();
    Advance(current_, dt, events);
    if (next_) {
        // Both clips run during a fade, and the events of both fire whatever the weight.
        Advance(next_->target, dt, events);
        // Follows the animator's speed but not the state's: at speed 2 a 0.5 s fade takes 0.25 s,
        // and at speed 0 it stands still.
        next_->elapsed += dt * speed;
    }
    // The pose of the fade's last frame is the target's alone.
    Apply();
    // The target keeps the time it has played during the fade, so its clip runs on without a
    // restart.
    if (next_ && next_->elapsed >= next_->duration) {
        current_ = next_->target;
        next_.reset();
    }
    for (const PendingEvent& pending : events) {
        // Asked before every event, because the previous one's method may have unset the
        // controller or begun destroying this component; the rest of the frame's events are then
        // dropped.
        if (!usable_ || IsBeingDestroyed())
            break;
        Fire(pending);
    }
}

}  // namespace stage
