/*
 * Flips a mesh for viewing from inside by working on a copy, which is registered in the
 * MeshLibrary under a generated name and released by that name.
 */
#include "helpers/environment/invert_normals.h"

#include <utility>

#include "stage/render/mesh_library.h"
#include "stage/render/mesh_renderer.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

void InvertNormals::Start() {
    auto* renderer = GetComponent<::stage::MeshRenderer>();
    if (!renderer || !renderer->GetMesh())
        return;
    ::stage::Mesh turned = *renderer->GetMesh();
    for (::stage::Vertex& vertex : turned.vertices)
        vertex.normal = -vertex.normal;
    // Swapping the outer two corners turns triangle (0, 1, 2) into (2, 1, 0); one or two leftover
    // indices stay untouched.
    for (std::size_t i = 0; i + 2 < turned.indices.size(); i += 3)
        std::swap(turned.indices[i], turned.indices[i + 2]);
    meshName_ = GetStage().Get<::stage::MeshLibrary>().AddGenerated("inverted/", std::move(turned));
    renderer->SetMesh(meshName_);
}

void InvertNormals::OnDestroy() {
    // The name is empty when Start found no renderer or mesh, so nothing was added.
    if (!meshName_.empty())
        GetStage().Get<::stage::MeshLibrary>().Remove(meshName_);
}

namespace {
const bool registered = ::stage::RegisterComponent<InvertNormals>("InvertNormals");
}

}  // namespace varnholt::kestrane::core::stage_helpers
