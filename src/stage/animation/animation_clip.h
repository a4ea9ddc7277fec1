#pragma once
/// A keyframed motion, a data asset ("assets/animations/figure_hop.json" with
/// {"type": "AnimationClip", "fields": {...}}): tracks move the position, rotation or
/// scale of the animated object ("path" empty) or of an object below it ("path" names
/// it: "Cloth" or "Pole/Cloth"), and events call a bindable method of a component on the
/// animated object when the clip passes their time.
///
/// Times are in seconds of the clip. Positions are local, in world units; rotations are
/// local Euler angles in degrees (interpolated as angles, so 0 to 360 is a whole turn);
/// scales are factors. An additive clip's values are offsets from the pose the object
/// has anyway (added positions and angles, multiplied scales), so it can move an object
/// that something else moves too (a hop on a walking figure).

#include <optional>
#include <string>
#include <vector>

#include "base/value.h"
#include "stage/world/math.h"
#include "stage/world/schema.h"

namespace stage {

struct AnimationKey {
    static void Describe(Schema<AnimationKey>& schema);
    float time = 0;
    Vec3 value{0, 0, 0};
};

enum class TrackProperty { Position, Rotation, Scale };
enum class Interpolation { Linear, Smooth };

struct AnimationTrack {
    static void Describe(Schema<AnimationTrack>& schema);
    /// The animated object's descendant, by names joined with '/'; empty for itself.
    std::string path;
    /// "position", "rotation" or "scale".
    std::string property = "position";
    /// "linear", or "smooth": a curve through the keys without corners.
    std::string interpolation = "linear";
    /// In time order.
    std::vector<AnimationKey> keys;

    std::optional<TrackProperty> Property() const;
    std::optional<Interpolation> Curve() const;
    /// The value at `time` (clip seconds, already wrapped or clamped into the clip);
    /// before the first key the first, after the last the last. Needs at least one key.
    Vec3 Sample(float time) const;
};

/// A call at a time of the clip: `method` of the component named `component` on the
/// animated object, or of every component there that has it when `component` is empty.
/// At most one of `number`, `text` and `flag` is the method's argument.
struct AnimationEvent {
    static void Describe(Schema<AnimationEvent>& schema);
    float time = 0;
    std::string component;
    std::string method;
    std::optional<float> number;
    std::optional<std::string> text;
    std::optional<bool> flag;

    base::Value Argument() const;
};

class AnimationClip : public DataAsset {
public:
    static void Describe(Schema<AnimationClip>& schema);

    /// Seconds of one pass; 0 takes the last key's or event's time.
    float length = 0;
    bool loop = false;
    bool additive = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;

    /// `length`, or the latest key or event when it is 0; never below a millisecond.
    float Duration() const;
    /// What is wrong with the clip's tracks and events, if anything (for the log).
    std::optional<std::string> Problem() const;
};

}  // namespace stage
