#pragma once
/// A line through points (paths, aims, ranges) drawn as a thin round tube, so it reads
/// the same from every side and needs nothing per view. Points are in the object's own
/// space; the tube is drawn by the `MeshRenderer` on the object (added when missing),
/// whose material colours it. Set points with `SetPoints`, which rebuilds the tube.

#include <string>
#include <vector>

#include "stage/world/component.h"
#include "stage/world/math.h"
#include "stage/world/schema.h"

namespace stage {

class LineRenderer : public Component {
public:
    static void Describe(Schema<LineRenderer>& schema);

    void Awake() override;
    /// Lets go of its mesh.
    void OnDestroy() override;

    const std::vector<Vec3>& Points() const { return points_; }
    void SetPoints(std::vector<Vec3> points);
    float Width() const { return width_; }
    void SetWidth(float width);
    /// Joins the last point back to the first (a ring around a base).
    bool Loop() const { return loop_; }
    void SetLoop(bool loop);

private:
    void Rebuild();

    std::string meshName_;  // this line's own entry in the mesh library
    std::vector<Vec3> points_;
    float width_ = 0.1f;
    bool loop_ = false;
    int sides_ = 6;
};

}  // namespace stage
