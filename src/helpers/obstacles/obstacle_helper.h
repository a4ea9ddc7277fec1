#pragma once
/// An arena obstacle (wall, sandbags, bunker, ruin, crate): its surface chooses the
/// effect a projectile makes on it, a solid one stops projectiles that enter its
/// trigger, and it offers its position, extents, nearest surface point and hand-placed
/// cover cells to the AI's cover search. Positions are world points; the bounding box
/// and the cover cells are in the obstacle's own space.

#include <string>
#include <vector>

#include "base/ref.h"
#include "core/obstacles/i_obstacle_helper.h"
#include "stage/physics/physics_listener.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core {
class IProjectileHelper;
}

namespace varnholt::kestrane::core::stage_helpers {

/// A cover cell as scene data writes it: a name, and a box by centre and full edge
/// lengths in the obstacle's own space.
struct CoverCellField {
    static void Describe(::stage::Schema<CoverCellField>& schema);
    std::string id;
    ::stage::Vec3 center{0, 0, 0};
    ::stage::Vec3 size{1, 1, 1};
};

class ObstacleHelper : public ::stage::Component, public IObstacleHelper, public ::stage::ITriggerListener {
public:
    static void Describe(::stage::Schema<ObstacleHelper>& schema);
    /// The obstacle's fields, for the schemas of the obstacles built on it.
    template <class T>
    static void DescribeObstacle(::stage::Schema<T>& schema) {
        schema.Field("impactMaterialId", &ObstacleHelper::impactMaterialId_)
            .Field("penetrable", &ObstacleHelper::penetrable_)
            .Field("dither", &ObstacleHelper::dither_)
            .Field("coverCells", &ObstacleHelper::coverCellFields_);
    }

    ImpactMaterialId GetImpactMaterialId() override { return impactMaterialId_; }
    bool IsPenetrable() override { return penetrable_; }
    Vector3 GetPosition() override { return position_; }
    std::string GetName() override;
    BoundingBox GetBoundingBox() override { return boundingBox_; }
    std::vector<CoverCell> GetCoverCells() override { return coverCells_; }
    Vector3 GetNearestPoint(const Vector3& xyz) override;

    virtual void Enable() { SetEnabled(true); }
    virtual void Disable() { SetEnabled(false); }
    /// A projectile struck the obstacle with this damage; a plain obstacle takes none.
    virtual void HandleProjectileImpact(float /*impactDamage*/) {}

    /// Shows the projectile's effect for this surface, passes its damage on, and ends
    /// the projectile unless the obstacle lets it through.
    void HandleProjectileCollision(base::Ref<IProjectileHelper> projectile);
    /// The effect of this surface at a world point, facing along the surface normal.
    void HandleProjectileHit(base::Ref<IProjectileHelper> projectile, const Vector3& impactXYZ,
                             const Vector3& impactNormalXYZ);
    /// A cover cell's centre in world space.
    static ::stage::Vec3 GetCoverCellCenterWorld(const ObstacleHelper& obstacle, const CoverCell& coverCell);

    void Awake() override;
    void OnTriggerEnter(::stage::Collider& other) override;

private:
    void ShowEffect(IProjectileHelper& projectile, ::stage::Vec3 at, ::stage::Vec3 facing);

    ImpactMaterialId impactMaterialId_ = ImpactMaterialId::Unknown;
    bool penetrable_ = false;
    bool dither_ = true;
    std::vector<CoverCellField> coverCellFields_;
    std::vector<CoverCell> coverCells_;
    Vector3 position_{0, 0, 0};
    BoundingBox boundingBox_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
