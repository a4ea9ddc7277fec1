/*
 * Holds a keyframed clip's data and answers questions about it without keeping any playback state.
 * The Describe functions bind the data's field names to members, and Problem checks the loaded
 * tracks and events. Sample turns a track's keys into a value at a time, Duration gives the length
 * of one pass, and Argument packs an event's optional fields into one value. Property, Curve and
 * Sample take well-formed data for granted, so Problem belongs before playback.
 */
#include "stage/animation/animation_clip.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace stage {

void AnimationKey::Describe(Schema<AnimationKey>& schema) {
    schema.Field("time", &AnimationKey::time).Field("value", &AnimationKey::value);
}

void AnimationTrack::Describe(Schema<AnimationTrack>& schema) {
    schema.Field("path", &AnimationTrack::path)
        .Field("property", &AnimationTrack::property)
        .Field("interpolation", &AnimationTrack::interpolation)
        .Field("keys", &AnimationTrack::keys);
}

void AnimationEvent::Describe(Schema<AnimationEvent>& schema) {
    schema.Field("time", &AnimationEvent::time)
        .Field("component", &AnimationEvent::component)
        .Field("method", &AnimationEvent::method)
        .Field("number", &AnimationEvent::number)
        .Field("text", &AnimationEvent::text)
        .Field("flag", &AnimationEvent::flag);
}

void AnimationClip::Describe(Schema<AnimationClip>& schema) {
    schema.Field("length", &AnimationClip::length)
        .Field("loop", &AnimationClip::loop)
        .Field("additive", &AnimationClip::additive)
        .Field("tracks", &AnimationClip::tracks)
        .Field("events", &AnimationClip::events);
}
const bool registered = RegisterAsset<AnimationClip>("AnimationClip");

// An unknown word gives nullopt rather than a default, so Problem can report it with the track's
// number.
std::optional<TrackProperty> AnimationTrack::Property() const {
    if (property == "position")
        return TrackProperty::Position;
    if (property == "rotation")
        return TrackProperty::Rotation;
    if (property == "scale")
        return TrackProperty::Scale;
    return std::nullopt;
}

std::optional<Interpolation> AnimationTrack::Curve() const {
    if (interpolation == "linear")
        return Interpolation::Linear;
    if (interpolation == "smooth")
        return Interpolation::Smooth;
    return std::nullopt;
}

Vec3 AnimationTrack::Sample(float time) const {
    if (time <= keys.front().time)
        return keys.front().value;
    if (time >= keys.back().time)
        return keys.back().value;
    // The first key later than `time`; the two returns above ensure it is neither the first key
    // nor the end. With keys at 0, 1 and 3 s, a time of 1 gives b = 2 and a = 1, so u is 0. Two
    // keys at one time make a jump, as the later of them becomes `a`.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const AnimationKey& key) { return t < key.time; });
    const std::size_t b = static_cast<std::size_t>(next - keys.begin());
    const std::size_t a = b - 1;
    const float span = keys[b].time - keys[a].time;
    const float u = span > 0 ? (time - keys[a].time) / span : 1;
    const Vec3 p1 = keys[a].value;
    const Vec3 p2 = keys[b].value;
    if (Curve() != Interpolation::Smooth)
        return p1 + (p2 - p1) * u;
    // Catmull-Rom: each key's slope points from its left neighbour to its right one, so
    // the curve passes every key without a corner; the ends are flat.
    const auto slope = [&](std::size_t i) {
        if (i == 0 || i + 1 >= keys.size())
            return Vec3(0);
        const float width = keys[i + 1].time - keys[i - 1].time;
        // Scaled by this segment's span because the curve below runs over u from 0 to 1, not over
        // seconds. Values 0, 2, 6 at 0, 1, 3 s give the middle key 2 per second: 2 for the first
        // segment, 4 for the second.
        return width > 0 ? (keys[i + 1].value - keys[i - 1].value) / width * span : Vec3(0);
    };
    const Vec3 m1 = slope(a);
    const Vec3 m2 = slope(b);
    const float u2 = u * u;
    const float u3 = u2 * u;
    // A cubic Hermite blend: u = 0 gives p1 and u = 1 gives p2. With only two keys both slopes are
    // zero, so the motion eases in and out: a quarter of the way in time is about 0.16 of the way
    // in value.
    return p1 * (2 * u3 - 3 * u2 + 1) + m1 * (u3 - 2 * u2 + u) + p2 * (-2 * u3 + 3 * u2) + m2 * (u3 - u2);
}

// If several are set, the flag wins over the text and the text over the number, though Problem
// rejects such an event.
base::Value AnimationEvent::Argument() const {
    if (flag)
        return *flag;
    if (text)
        return *text;
    // So 3.0 becomes the integer 3, while 2.5 stays a float. The bound keeps the cast within 32
    // bits; larger, infinite and NaN numbers stay floats too.
    if (number) {
        // A whole number reaches int and float methods alike.
        if (*number == std::floor(*number) && std::abs(*number) < 2e9f)
            return static_cast<std::int32_t>(*number);
        return *number;
    }
    return {};
}

// A positive `length` wins even when keys lie beyond it. The lower limit lets callers divide by
// the result and wrap times with it.
float AnimationClip::Duration() const {
    float end = length;
    if (end <= 0) {
        for (const AnimationTrack& track : tracks)
            if (!track.keys.empty())
                end = std::max(end, track.keys.back().time);
        for (const AnimationEvent& event : events)
            end = std::max(end, event.time);
    }
    return std::max(end, 0.001f);
}

std::optional<std::string> AnimationClip::Problem() const {
    if (length < 0)
        return fmt::format("its length {} is negative", length);
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const AnimationTrack& track = tracks[i];
        if (!track.Property())
            return fmt::format("track {} animates \"{}\", not position, rotation or scale", i,
                               track.property);
        if (!track.Curve())
            return fmt::format("track {} has interpolation \"{}\", not linear or smooth", i,
                               track.interpolation);
        if (track.keys.empty())
            return fmt::format("track {} has no keys", i);
        // Sample's binary search and Duration's use of the last key both need this order. Equal
        // times pass.
        for (std::size_t k = 1; k < track.keys.size(); ++k)
            if (track.keys[k].time < track.keys[k - 1].time)
                return fmt::format("track {}: key {} comes before the key ahead of it", i, k);
    }
    for (std::size_t i = 0; i < events.size(); ++i) {
        const AnimationEvent& event = events[i];
        if (event.method.empty())
            return fmt::format("event {} names no method", i);
        if (int(event.number.has_value()) + int(event.text.has_value()) + int(event.flag.has_value()) > 1)
            return fmt::format("event {} has more than one argument", i);
        if (event.time < 0)
            return fmt::format("event {} comes at a negative time", i);
    }
    return std::nullopt;
}

}  // namespace stage
