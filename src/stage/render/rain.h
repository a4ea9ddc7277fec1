#pragma once
/// Rain: thin streaks falling through a box around a camera, drawn together as one
/// instanced batch after the scene's other see-through surfaces. The streaks are
/// fixed in the world and wrap around inside the box, so the box can follow the camera
/// without dragging the rain along; they thin out towards its sides and next to the
/// eye, so neither the box nor single streaks stand out.
///
/// A streak's place is worked out from the game time when a view is planned, so rain
/// costs nothing while nothing is drawn. Distances in world units, speeds in world
/// units a game second; `intensity` 0 (dry) to 1 (`maxDrops` streaks).

#include <memory>
#include <vector>

#include "base/ref.h"
#include "stage/render/draw_list.h"
#include "stage/render/material.h"
#include "stage/render/mesh.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage {

class Camera;

class Rain : public Component {
public:
    static void Describe(Schema<Rain>& schema);

    void Awake() override;

    /// The camera the box follows; without one it follows the eye of each view drawn.
    void SetCamera(Camera* camera);
    Camera* GetCamera() const { return camera_.Get(); }
    void SetIntensity(float intensity) { this->intensity = intensity; }

    float intensity = 0.5f;
    int maxDrops = 2500;
    /// Half the box's width and depth.
    float radius = 12;
    float height = 14;
    float fallSpeed = 11;
    /// Added to the fall; also leans the streaks.
    Vec3 wind{1.2f, 0, 0.4f};
    float streakLength = 0.45f;
    float streakWidth = 0.012f;

    const Mesh* GetMesh() const { return mesh_.get(); }
    const Material* GetMaterial() const { return material_.get(); }
    /// The box the streaks fill for an eye at `eye`.
    Bounds Volume(Vec3 eye) const;
    /// The streaks seen from `eye` at game time `time`: a model matrix (a unit box
    /// stretched along the fall) and a fade for each.
    std::vector<DrawInstance> Streaks(Vec3 eye, float time) const;

private:
    base::Ref<Camera> camera_;
    std::shared_ptr<Material> material_;
    std::shared_ptr<const Mesh> mesh_;
};

}  // namespace stage
