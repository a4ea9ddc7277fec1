#include "stage/render/rain.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/log.h"
#include "stage/render/camera.h"
#include "stage/render/mesh_library.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace stage {

void Rain::Describe(Schema<Rain>& schema) {
    schema.Field("camera", &Rain::camera_)
        .Field("material", &Rain::material_)
        .Field("intensity", &Rain::intensity)
        .Field("maxDrops", &Rain::maxDrops)
        .Field("radius", &Rain::radius)
        .Field("height", &Rain::height)
        .Field("fallSpeed", &Rain::fallSpeed)
        .Field("wind", &Rain::wind)
        .Field("streakLength", &Rain::streakLength)
        .Field("streakWidth", &Rain::streakWidth)
        .Method("SetIntensity", &Rain::SetIntensity);
}
const bool registered = RegisterComponent<Rain>("Rain");

namespace {

/// A fixed pseudo-random number in [0, 1) for streak `index` and `salt`: the rain's look
/// is not a game draw, so it leaves the stage's generator alone.
float Scatter(std::uint32_t index, std::uint32_t salt) {
    std::uint32_t x = index * 0x9E3779B9u + salt * 0x85EBCA6Bu;
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return static_cast<float>(x >> 8) / 16777216.0f;
}

float Wrap(float value, float low, float size) {
    return low + (value - low) - std::floor((value - low) / size) * size;
}

}  // namespace

void Rain::Awake() {
    // Each streak is an instance a frame: past this the rain is a fault in the data, not weather.
    constexpr int kMostDrops = 50000;
    if (maxDrops < 0 || maxDrops > kMostDrops) {
        Log().Errorf("{}: Rain: maxDrops {} is outside 0 to {}; using {}", Owner().Path(), maxDrops,
                     kMostDrops, std::clamp(maxDrops, 0, kMostDrops));
        maxDrops = std::clamp(maxDrops, 0, kMostDrops);
    }
    try {
        mesh_ = GetStage().Get<MeshLibrary>().Get("primitive/box");
    } catch (const std::exception& e) {
        Log().Error(Owner().Path() + ": Rain: " + e.what());
    }
    if (!material_) {
        // Pale, faint and unlit: rain shows by catching the sky's light.
        auto material = std::make_shared<Material>();
        material->color = {0.78f, 0.83f, 0.9f, 0.32f};
        material->unlit = true;
        material->transparent = true;
        material->receiveShadows = false;
        material_ = std::move(material);
    }
}

void Rain::SetCamera(Camera* camera) {
    camera_ = camera;
}

Bounds Rain::Volume(Vec3 eye) const {
    if (const Camera* camera = camera_.Get())
        eye = camera->GetTransform().Position();
    // Centred a little above the eye: more of the rain is seen falling than lying below.
    const Vec3 center = eye + Vec3(0, height * 0.15f, 0);
    const Vec3 half(radius, height / 2, radius);
    return {center - half, center + half};
}

std::vector<DrawInstance> Rain::Streaks(Vec3 eye, float time) const {
    std::vector<DrawInstance> streaks;
    const int count = static_cast<int>(std::round(std::clamp(intensity, 0.0f, 1.0f) * std::max(maxDrops, 0)));
    if (count == 0 || !(radius > 0) || !(height > 0))
        return streaks;
    const Bounds box = Volume(eye);
    const Vec3 size = box.max - box.min;
    const Vec3 center = box.Center();
    streaks.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const auto n = static_cast<std::uint32_t>(i);
        // Each streak falls a little faster or slower than the rest.
        const Vec3 velocity = Vec3(wind.x, -fallSpeed, wind.z) * (0.85f + 0.3f * Scatter(n, 4));
        const Vec3 start(Scatter(n, 1) * size.x, Scatter(n, 2) * size.y, Scatter(n, 3) * size.z);
        const Vec3 moved = start + velocity * time;
        const Vec3 at(Wrap(moved.x, box.min.x, size.x), Wrap(moved.y, box.min.y, size.y),
                      Wrap(moved.z, box.min.z, size.z));
        const float across = glm::length(Vec2(at.x - center.x, at.z - center.z)) / radius;
        const float near = glm::length(at - eye);
        const float fade = (1 - glm::smoothstep(0.6f, 1.0f, across)) * glm::smoothstep(1.5f, 5.0f, near) *
                           (1 - glm::smoothstep(0.8f, 1.0f, std::abs(at.y - center.y) / (size.y / 2)));
        if (fade <= 0.01f)
            continue;
        // The box's y along the fall, its other two axes across it.
        const Vec3 along = Normalized(velocity);
        const Vec3 side = Normalized(glm::cross(along, std::abs(along.z) < 0.9f ? kForward : kRight));
        const Vec3 third = glm::cross(side, along);
        Mat4 model(1);
        model[0] = Vec4(side * streakWidth, 0);
        model[1] = Vec4(along * streakLength, 0);
        model[2] = Vec4(third * streakWidth, 0);
        model[3] = Vec4(at, 1);
        streaks.push_back({model, fade});
    }
    return streaks;
}

}  // namespace stage
