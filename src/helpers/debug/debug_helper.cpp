/*
 * Draws temporary lines in the world and passes text to the stage's log. A line is an ordinary
 * stage object with a line renderer, a material of its own and a DebugLineLifetime, which counts
 * down in Update and destroys the object, so the caller has nothing to clean up.
 */
#include "helpers/debug/debug_helper.h"

#include <memory>

#include "stage/render/line_renderer.h"
#include "stage/render/material.h"
#include "stage/render/mesh_renderer.h"
#include "stage/world/clock.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered = ::stage::RegisterComponent<DebugLineLifetime>("DebugLineLifetime");
}

::stage::Object& DebugHelper::DrawDebugLine(::stage::Stage& stage, const std::array<float, 3>& startXYZ,
                                            const std::array<float, 3>& endXYZ,
                                            const std::array<float, 3>& rgbColor, float duration) {
    return DrawDebugLine(stage, ::stage::ToVec3(startXYZ), ::stage::ToVec3(endXYZ), rgbColor, duration);
}

::stage::Object& DebugHelper::DrawDebugLine(::stage::Stage& stage, ::stage::Vec3 start, ::stage::Vec3 end,
                                            const std::array<float, 3>& rgbColor, float duration) {
    ::stage::Object& line = stage.CreateObject("Debug Line");
    auto& renderer = line.AddComponent<::stage::LineRenderer>();
    renderer.SetPoints({start, end});
    // Made anew for each line, so lines of different colours don't affect one another.
    auto material = std::make_shared<::stage::Material>();
    material->color = {rgbColor[0], rgbColor[1], rgbColor[2], 1};
    material->unlit = true;
    material->receiveShadows = false;
    // The mesh renderer is used without a null check: it has to be on the object once the
    // LineRenderer has been added, so this can't move above that step.
    line.GetComponent<::stage::MeshRenderer>()->SetSharedMaterial(std::move(material));
    line.AddComponent<DebugLineLifetime>().SetRemaining(duration);
    return line;
}

void DebugHelper::PrintLog(::stage::Stage& stage, const std::string& text) {
    stage.Log().Info(text);
}

void DebugHelper::PrintError(::stage::Stage& stage, const std::string& text) {
    stage.Log().Error(text);
}

void DebugLineLifetime::Describe(::stage::Schema<DebugLineLifetime>& schema) {
    schema.Field("remaining", &DebugLineLifetime::remaining_);
}

void DebugLineLifetime::Update() {
    // Time comes off before the test. With 0.05 s left and frames of 0.02 s, the values run 0.03,
    // 0.01, -0.01, and the line goes in the third frame.
    remaining_ -= GetStage().GetClock().DeltaTime();
    if (remaining_ <= 0)
        GetStage().Destroy(Owner());
}

}  // namespace varnholt::kestrane::core::stage_helpers
