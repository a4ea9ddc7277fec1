#pragma once
/// Lays a picture flat on the terrain below its object, as a projector from above
/// would: a disc 1 across in the object's own space (a picture on it reaches its rim at
/// the picture's edge), each point lifted onto the terrain under it plus `lift`, so a
/// range ring climbs hills and dips into craters instead of cutting through them. Where
/// no terrain lies below, the disc stays flat at the object's height.
///
/// The disc is rebuilt when the object moves or is scaled, and handed to the
/// `MeshRenderer` on the object under a name of its own; the renderer's material
/// colours it. Scene fields: "lift" (world units above the ground, 0.08), "segments"
/// (points around, 96), "rings" (circles of points from centre to rim, 16).

#include <string>

#include "stage/world/component.h"
#include "stage/world/math.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

class GroundDecal : public ::stage::Component {
public:
    static void Describe(::stage::Schema<GroundDecal>& schema);

    void OnEnable() override;
    /// Lets go of its mesh.
    void OnDestroy() override;
    void LateUpdate() override;

    /// Builds the disc for where the object stands now.
    void Rebuild();

private:
    float lift_ = 0.08f;
    int segments_ = 96;
    int rings_ = 16;
    std::string meshName_;
    ::stage::Mat4 builtFor_{0.0f};
};

}  // namespace varnholt::kestrane::core::stage_helpers
