#pragma once
/// What one view draws, worked out without a drawing context: the renderers that pass
/// the culling mask, the per-layer cull distances, the frustum and the detail levels,
/// grouped into instanced batches (one draw call each) for the shadow map, the opaque
/// pass and the transparent pass (sorted farthest first, then the rain). The renderer's drawing backend
/// issues exactly these batches, so the counts here are the draw calls and triangles of the view.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "stage/render/material.h"
#include "stage/render/mesh.h"
#include "stage/render/view.h"

namespace stage {

class MeshRenderer;
class LodGroup;
class ParticleSystem;
class Rain;

struct DrawInstance {
    Mat4 model{1};
    float fade = 1;
};

/// One draw call: a range of a mesh's indices (one submesh, or neighbouring submeshes
/// drawn with the same material), for each of its instances.
struct DrawBatch {
    const Mesh* mesh = nullptr;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    const Material* material = nullptr;
    std::uint32_t firstInstance = 0;
    std::uint32_t instanceCount = 0;
};

/// The sun's shadow map for one view: a box in the sun's space around the part of the
/// view that shadows reach.
struct ShadowSetup {
    Mat4 viewProjection{1};
    /// Direction the light travels, length 1.
    Vec3 direction{0, -1, 0};
};

struct ViewStats {
    int drawCalls = 0;  // shadow, opaque, transparent and sky
    std::size_t triangles = 0;
    int shadowDrawCalls = 0;
    std::size_t shadowTriangles = 0;
    int renderers = 0;  // renderers drawn in the view
};

struct DrawList {
    std::vector<DrawInstance> instances;
    std::vector<DrawBatch> shadow;
    std::vector<DrawBatch> opaque;
    std::vector<DrawBatch> transparent;
    std::optional<ShadowSetup> shadowSetup;
    bool sky = false;
    ViewStats stats;
};

/// The renderers a view could see (enabled on active objects) and their detail groups.
struct SceneRenderers {
    std::span<MeshRenderer* const> renderers;
    std::span<LodGroup* const> lodGroups;
    /// Each group's `LodGroup::Measure`, in the order of `lodGroups`, when the caller
    /// measured them once for all its views; empty to measure them for this view.
    std::span<const std::optional<Bounds>> lodBounds = {};
    std::span<ParticleSystem* const> particles = {};
    /// Each draws as one batch, after the other transparent surfaces.
    std::span<Rain* const> rains = {};
    /// Game seconds, for what moves without a per-frame update (rain).
    float time = 0;
};

/// The shadow box of a sun shining along `direction` for `view`, reaching `distance`
/// from the eye, with a map of `resolution` texels a side.
ShadowSetup FitShadow(const View& view, Vec3 direction, float distance, int resolution);

DrawList PlanView(const View& view, const SceneRenderers& scene, const std::optional<ShadowSetup>& shadow);

}  // namespace stage
