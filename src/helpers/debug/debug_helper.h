#pragma once
/// Drawing and logging calls for looking into a game while tuning it on a device: a
/// line in the world for some seconds, and a line in the log or the error log. No game
/// rule depends on them; the stage is passed in, as everything belongs to one stage.
///
/// Positions are world x, y, z; colours linear red, green, blue from 0 to 1, drawn
/// opaque and unlit; durations are game seconds, and a line of duration 0 or less
/// shows for one frame.

#include <array>
#include <string>

#include "stage/world/component.h"
#include "stage/world/math.h"
#include "stage/world/schema.h"

namespace stage {
class Object;
class Stage;
}  // namespace stage

namespace varnholt::kestrane::core::stage_helpers {

class DebugHelper {
public:
    /// Draws a line from `startXYZ` to `endXYZ`; returns its object, which goes by itself.
    static ::stage::Object& DrawDebugLine(::stage::Stage& stage, const std::array<float, 3>& startXYZ,
                                          const std::array<float, 3>& endXYZ,
                                          const std::array<float, 3>& rgbColor, float duration);
    static ::stage::Object& DrawDebugLine(::stage::Stage& stage, ::stage::Vec3 start, ::stage::Vec3 end,
                                          const std::array<float, 3>& rgbColor, float duration);
    static void PrintLog(::stage::Stage& stage, const std::string& text);
    static void PrintError(::stage::Stage& stage, const std::string& text);
};

/// Destroys its object once its game seconds have run out (after one frame at least).
class DebugLineLifetime : public ::stage::Component {
public:
    static void Describe(::stage::Schema<DebugLineLifetime>& schema);

    void SetRemaining(float seconds) { remaining_ = seconds; }
    float Remaining() const { return remaining_; }
    void Update() override;

private:
    float remaining_ = 0;
};

}  // namespace varnholt::kestrane::core::stage_helpers
