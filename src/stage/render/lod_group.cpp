#include "stage/render/lod_group.h"

#include <algorithm>
#include <cmath>

namespace stage {

void LodLevel::Describe(Schema<LodLevel>& schema) {
    schema.Field("screenHeight", &LodLevel::screenHeight).Field("renderers", &LodLevel::renderers);
}

void LodGroup::Describe(Schema<LodGroup>& schema) {
    schema.Field("levels", &LodGroup::levels);
}
const bool registered = RegisterComponent<LodGroup>("LodGroup");

std::optional<Bounds> LodGroup::Measure() const {
    // The levels of one object cover about the same space: the first level that lists a
    // renderer measures the group.
    std::optional<Bounds> bounds;
    for (const LodLevel& level : levels) {
        for (const auto& renderer : level.renderers) {
            if (!renderer)
                continue;
            const Bounds b = renderer->WorldBounds();
            if (bounds)
                bounds->Encapsulate(b);
            else
                bounds = b;
        }
        if (bounds)
            break;
    }
    return bounds;
}

float LodGroup::ScreenHeight(const View& view) const {
    return ScreenHeight(view, Measure());
}

float LodGroup::ScreenHeight(const View& view, const std::optional<Bounds>& measured) const {
    if (!measured)
        return 0;
    const Bounds& bounds = *measured;
    const float size = glm::length(bounds.max - bounds.min);
    const Vec3 eye = Vec3(view.view * Vec4(bounds.Center(), 1));
    // projection[1][1] is 1 / tan(half the vertical field) for perspective; an
    // orthographic view has w = 1 and its scale there is 1 / half height.
    const bool perspective = view.projection[3][3] == 0;
    const float scale = view.projection[1][1];
    // The distance rather than the depth: a group behind the eye still casts shadows into
    // the view, and should do so at the detail its distance earns rather than the most.
    if (perspective) {
        const float distance = glm::length(eye);
        return distance <= size / 2 ? 1.0f : std::min(1.0f, size * scale / (2 * distance));
    }
    return size * scale / 2;
}

int LodGroup::LevelFor(const View& view) const {
    return LevelFor(view, Measure());
}

int LodGroup::LevelFor(const View& view, const std::optional<Bounds>& measured) const {
    const float height = ScreenHeight(view, measured);
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (height >= levels[i].screenHeight)
            return static_cast<int>(i);
    return -1;
}

}  // namespace stage
