/*
 * Builds a tube mesh around a list of points and hands it to the `MeshRenderer` on the same
 * object. Waking and the setters shown here end in the same full rebuild, which stores the mesh in
 * the stage's library under one name kept for this line's lifetime. Destruction removes that
 * entry.
 */
#include "stage/render/line_renderer.h"

#include <cmath>
#include <numbers>

#include "stage/render/mesh_library.h"
#include "stage/render/mesh_renderer.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace stage {

void LineRenderer::Describe(Schema<LineRenderer>& schema) {
    schema.Field("points", &LineRenderer::points_)
        .Field("width", &LineRenderer::width_)
        .Field("loop", &LineRenderer::loop_)
        .Field("sides", &LineRenderer::sides_);
}
const bool registered = RegisterComponent<LineRenderer>("LineRenderer");

void LineRenderer::Awake() {
    Rebuild();
}

void LineRenderer::SetPoints(std::vector<Vec3> points) {
    points_ = std::move(points);
    Rebuild();
}

void LineRenderer::SetWidth(float width) {
    width_ = width;
    Rebuild();
}

void LineRenderer::SetLoop(bool loop) {
    loop_ = loop;
    Rebuild();
}

void LineRenderer::OnDestroy() {
    if (!meshName_.empty())
        GetStage().Get<MeshLibrary>().Remove(meshName_);
}

void LineRenderer::Rebuild() {
    Mesh mesh;
    // Fewer than three sides would enclose no volume, so the data's value is held to 3 to 32.
    const int sides = std::clamp(sides_, 3, 32);
    const float radius = std::max(width_, 0.0f) / 2;
    std::vector<Vec3> path = points_;
    // With two points the closing segment would only retrace the first, so a loop needs at least
    // three.
    if (loop_ && path.size() > 2)
        path.push_back(path.front());
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const Vec3 a = path[i], b = path[i + 1];
        const Vec3 along = Normalized(b - a);
        // A segment without direction has no ring around it.
        if (along == Vec3(0))
            continue;
        // Any two directions square to the segment span its ring.
        const Vec3 helper = std::abs(along.y) < 0.9f ? kUp : kRight;
        const Vec3 u = Normalized(glm::cross(helper, along));
        const Vec3 v = glm::cross(along, u);
        const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
        // The ring runs to `s == sides`, repeating the first position so that the texture
        // coordinate can end at 1. Six sides make 7 pairs, 14 vertices a segment; even offsets lie
        // at `a`, odd ones at `b`.
        for (int s = 0; s <= sides; ++s) {
            const float t = 2 * std::numbers::pi_v<float> * s / sides;
            const Vec3 n = u * std::cos(t) + v * std::sin(t);
            for (const Vec3& end : {a, b}) {
                Vertex vertex;
                vertex.position = end + n * radius;
                vertex.normal = n;
                vertex.uv = {static_cast<float>(s) / sides, end == a ? 0.0f : 1.0f};
                mesh.vertices.push_back(vertex);
            }
        }
        for (int s = 0; s < sides; ++s) {
            const std::uint32_t i0 = first + 2 * s;
            const Vec3 p0 = mesh.vertices[i0].position, p1 = mesh.vertices[i0 + 2].position,
                       p2 = mesh.vertices[i0 + 1].position;
            // Front faces wind so that their cross product points inwards (left-handed).
            if (glm::dot(glm::cross(p1 - p0, p2 - p0), mesh.vertices[i0].normal) < 0)
                mesh.indices.insert(mesh.indices.end(), {i0, i0 + 2, i0 + 1, i0 + 2, i0 + 3, i0 + 1});
            else
                mesh.indices.insert(mesh.indices.end(), {i0, i0 + 1, i0 + 2, i0 + 2, i0 + 1, i0 + 3});
        }
    }
    MeshRenderer* renderer = GetComponent<MeshRenderer>();
    if (!renderer) {
        renderer = &Owner().AddComponent<MeshRenderer>();
        // Only a renderer added here has its shadows turned off; one already on the object keeps
        // its setting.
        renderer->castShadows = false;
    }
    // Nothing to draw clears the renderer but leaves `meshName_` and its library entry, which the
    // next rebuild with a visible segment overwrites.
    if (mesh.indices.empty()) {
        renderer->SetMesh("");
        return;
    }
    auto& library = GetStage().Get<MeshLibrary>();
    // Later rebuilds replace the entry under the same name, so a line that changes often does not
    // fill the library.
    if (meshName_.empty())
        meshName_ = library.AddGenerated("line/" + Owner().Path(), std::move(mesh));
    else
        library.Add(meshName_, std::move(mesh));
    renderer->SetMesh(meshName_);
}

}  // namespace stage
