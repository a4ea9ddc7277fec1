#pragma once
/// A sculpted ground: a height field over `size` (world x by z, centred on the
/// object), shaped by hills and hollows (a negative height is a crater or a river bed)
/// and a gentle noise, painted with five blended surfaces (sand low down, grass, earth
/// on gentle slopes, rock on steep ones, snow high up) and with its own occlusion baked
/// into the hollows. It makes its mesh when it wakes and draws it through the
/// `MeshRenderer` on its object (added when missing), whose material it tints. A
/// `TerrainCollider` on its object is given the same heights, so that casts and bodies
/// meet the ground that is drawn.
///
/// Heights are in world units above the object; slopes in degrees.

#include <string>
#include <vector>

#include "base/ref.h"
#include "stage/render/mesh.h"
#include "stage/world/component.h"
#include "stage/world/math.h"
#include "stage/world/schema.h"

namespace stage {

class MeshRenderer;
class Object;

struct TerrainFeature {
    static void Describe(Schema<TerrainFeature>& schema);
    Vec2 center{0, 0};  // x, z from the terrain's centre
    float radius = 5;
    float height = 1;
    /// A crater's raised lip, as a share of its depth.
    float rim = 0;
};

struct TerrainSurfaces {
    static void Describe(Schema<TerrainSurfaces>& schema);
    Vec3 sand{0.8f, 0.7f, 0.48f};
    Vec3 grass{0.31f, 0.45f, 0.19f};
    Vec3 earth{0.46f, 0.35f, 0.23f};
    Vec3 rock{0.38f, 0.36f, 0.34f};
    Vec3 snow{0.92f, 0.94f, 0.96f};
    /// Heights under this are sand (shores, river beds); the plain lies at 0.
    float sandBelow = -0.3f;
    float snowAbove = 6;
    float earthSlope = 14;
    float rockSlope = 32;
};

class Terrain : public Component {
public:
    static void Describe(Schema<Terrain>& schema);

    void Awake() override;
    /// Lets go of the meshes it made.
    void OnDestroy() override;

    Vec2 size{40, 40};
    /// Cells a side.
    int resolution = 96;
    std::vector<TerrainFeature> features;
    float noiseHeight = 0.25f;
    float noiseScale = 6;
    /// Greater than 0: sides hang this far below the plain around the edge, so a
    /// terrain on a board looks solid from the side.
    float skirt = 0;
    /// Greater than 0: the top is drawn as square chunks of this many cells a side, each
    /// at three detail levels chosen by its size in the view, so that far ground costs
    /// fewer triangles and ground out of view none. The collider keeps every cell.
    int chunkCells = 0;
    TerrainSurfaces surfaces;

    /// The height above the object at local (x, z), from the shape (not the mesh).
    float HeightAt(float x, float z) const;
    /// The mesh of the current fields, in the object's space.
    Mesh Build() const;
    /// Rebuilds the mesh after a change of fields.
    void Rebuild();

private:
    /// The point of the finest grid at column `i`, row `j`, shaded and coloured.
    Vertex VertexAt(int i, int j) const;
    /// The top between grid columns i0..i1 and rows j0..j1 every `step` cells, with walls
    /// `seamDrop` deep under its edges when that is above 0.
    Mesh BuildPatch(int i0, int j0, int i1, int j1, int step, float seamDrop) const;
    /// The outer walls down to `skirt` below the plain (empty without a skirt).
    Mesh BuildSides() const;
    void BuildChunks(const MeshRenderer& look);

    std::string meshName_;  // this terrain's own entry in the mesh library
    std::vector<base::Ref<Object>> chunks_;
    std::vector<std::string> chunkMeshes_;  // the chunks' entries in the mesh library
};

}  // namespace stage
