/*
 * Builds a disc mesh draped over the terrains and gives it to the object's MeshRenderer. OnEnable
 * builds it, and LateUpdate builds it again when the object's world matrix differs from builtFor_,
 * the matrix of the last build. Rebuild puts each point on the ground, joins the points into
 * triangles and stores the mesh in the stage's MeshLibrary. The name it gets there is kept in
 * meshName_ for later builds and for removal in OnDestroy.
 */
#include "helpers/input/ground_decal.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "stage/render/mesh.h"
#include "stage/render/mesh_library.h"
#include "stage/render/mesh_renderer.h"
#include "stage/render/terrain.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace varnholt::kestrane::core::stage_helpers {

void GroundDecal::Describe(::stage::Schema<GroundDecal>& schema) {
    schema.Field("lift", &GroundDecal::lift_)
        .Field("segments", &GroundDecal::segments_)
        .Field("rings", &GroundDecal::rings_);
}
const bool registered = ::stage::RegisterComponent<GroundDecal>("GroundDecal");

void GroundDecal::OnEnable() {
    Rebuild();
}

void GroundDecal::LateUpdate() {
    // Only the object's own matrix is compared. After a change to the terrain or to the decal's
    // fields, Rebuild has to be called.
    if (GetTransform().LocalToWorld() != builtFor_) {
        Rebuild();
    }
}

namespace {

/// The highest surface of the terrains at the world point's x and z, if one covers it.
bool GroundAt(const std::vector<::stage::Terrain*>& terrains, ::stage::Vec3 world, float& height) {
    bool found = false;
    for (const ::stage::Terrain* terrain : terrains) {
        const ::stage::Transform& place = terrain->GetTransform();
        const ::stage::Vec3 local = place.InverseTransformPoint(world);
        // A terrain is centred on its origin and size.y is its extent along z: a size of 100
        // covers -50 to 50, edges included.
        if (std::abs(local.x) > terrain->size.x / 2 || std::abs(local.z) > terrain->size.y / 2) {
            continue;
        }
        // The height is read in the terrain's space and taken back to the world, so the terrain's
        // own position and scale count.
        const float y = place.TransformPoint({local.x, terrain->HeightAt(local.x, local.z), local.z}).y;
        // The first height is taken as it is. Comparing it with a starting 0 would raise ground at
        // -3 up to 0.
        height = found ? std::max(height, y) : y;
        found = true;
    }
    return found;
}

}  // namespace

void GroundDecal::OnDestroy() {
    if (!meshName_.empty())
        GetStage().Get<::stage::MeshLibrary>().Remove(meshName_);
}

void GroundDecal::Rebuild() {
    const ::stage::Transform& transform = GetTransform();
    // Recorded before the return for a missing renderer, so such an object is not rebuilt every
    // frame.
    builtFor_ = transform.LocalToWorld();
    // Fewer than three points around would enclose no area, and the ring count is a divisor below,
    // so it must not be 0.
    const int segments = std::max(segments_, 3);
    const int rings = std::max(rings_, 1);
    const std::vector<::stage::Terrain*> terrains = GetStage().FindObjectsOfType<::stage::Terrain>();
    ::stage::Mesh mesh;
    // Rings of points from the centre out, each put on the ground below it.
    auto add = [&](float x, float z) {
        ::stage::Vertex vertex;
        ::stage::Vec3 world = transform.TransformPoint({x, 0, z});
        if (float ground = 0; GroundAt(terrains, world, ground)) {
            world.y = ground + lift_;
        }
        // Back to the object's space, because the renderer applies the object's transform again.
        vertex.position = transform.InverseTransformPoint(world);
        // x and z run from -0.5 to 0.5, so the picture coordinates run from 0 to 1.
        vertex.uv = {x + 0.5f, z + 0.5f};
        mesh.vertices.push_back(vertex);
    };
    // The centre must be added first and the rings after it from the inside out, as the index
    // formula below counts on that order.
    add(0, 0);
    for (int r = 1; r <= rings; ++r) {
        const float radius = 0.5f * static_cast<float>(r) / static_cast<float>(rings);
        for (int s = 0; s < segments; ++s) {
            const float angle =
                2 * std::numbers::pi_v<float> * static_cast<float>(s) / static_cast<float>(segments);
            add(radius * std::sin(angle), radius * std::cos(angle));
        }
    }
    // Wound to face up, as the plane primitive is.
    auto at = [segments](int ring, int s) {
        // With 96 segments ring 2 starts at 1 + 96 = 97. The remainder closes each circle: point
        // 96 of ring 1 is point 0 again, index 1.
        return ring == 0 ? 0u : static_cast<std::uint32_t>(1 + (ring - 1) * segments + (s % segments));
    };
    for (int s = 0; s < segments; ++s) {
        // The innermost ring is a fan around the centre; each cell between two further rings is
        // split into two triangles.
        mesh.indices.insert(mesh.indices.end(), {at(0, 0), at(1, s + 1), at(1, s)});
        for (int r = 1; r < rings; ++r) {
            mesh.indices.insert(mesh.indices.end(), {at(r, s), at(r + 1, s + 1), at(r + 1, s)});
            mesh.indices.insert(mesh.indices.end(), {at(r, s), at(r, s + 1), at(r + 1, s + 1)});
        }
    }
    mesh.Finish();
    auto* renderer = GetComponent<::stage::MeshRenderer>();
    if (!renderer) {
        return;
    }
    auto& library = GetStage().Get<::stage::MeshLibrary>();
    // The first build obtains a name and later ones reuse it, so a moving decal does not ask for a
    // new name on each rebuild.
    if (meshName_.empty()) {
        meshName_ = library.AddGenerated("decal/" + Owner().Path(), std::move(mesh));
    } else {
        library.Add(meshName_, std::move(mesh));
    }
    renderer->SetMesh(meshName_);
}

}  // namespace varnholt::kestrane::core::stage_helpers
