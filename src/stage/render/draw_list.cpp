#include "stage/render/draw_list.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <tuple>

#include "stage/render/lod_group.h"
#include "stage/render/mesh_renderer.h"
#include "stage/render/particle_system.h"
#include "stage/render/rain.h"
#include "stage/world/object.h"

namespace stage {

namespace {

struct Item {
    const Mesh* mesh;
    std::uint32_t firstIndex;
    std::uint32_t indexCount;
    const Material* material;
    DrawInstance instance;
    float distance;  // from the eye, for sorting transparent surfaces
};

float DistanceToBox(Vec3 point, const Bounds& box) {
    const Vec3 nearest = glm::clamp(point, box.min, box.max);
    return glm::length(point - nearest);
}

/// See-through items drawn as one batch, in their order: a lone surface, or the
/// particles of one system sorted farthest first.
struct Layered {
    float distance;  // of the whole, from the eye
    std::vector<Item> items;
};

/// Groups items of the same mesh range and material into one batch each.
void Batch(std::vector<Item>& items, DrawList& list, std::vector<DrawBatch>& out, std::size_t& triangles) {
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return std::tie(a.material, a.mesh, a.firstIndex, a.indexCount) <
               std::tie(b.material, b.mesh, b.firstIndex, b.indexCount);
    });
    for (std::size_t i = 0; i < items.size();) {
        std::size_t j = i;
        DrawBatch batch{items[i].mesh,
                        items[i].firstIndex,
                        items[i].indexCount,
                        items[i].material,
                        static_cast<std::uint32_t>(list.instances.size()),
                        0};
        while (j < items.size() && items[j].mesh == batch.mesh && items[j].firstIndex == batch.firstIndex &&
               items[j].indexCount == batch.indexCount && items[j].material == batch.material) {
            list.instances.push_back(items[j].instance);
            ++j;
        }
        batch.instanceCount = static_cast<std::uint32_t>(j - i);
        triangles += batch.indexCount / 3 * batch.instanceCount;
        out.push_back(batch);
        i = j;
    }
}

}  // namespace

ShadowSetup FitShadow(const View& view, Vec3 direction, float distance, int resolution) {
    // The corners of the view volume cut at the shadow distance.
    const Mat4 inverseProjection = glm::inverse(view.projection);
    const Mat4 inverseView = glm::inverse(view.view);
    const float reach = std::min(distance, view.farClip);
    std::array<Vec3, 8> corners{};
    int n = 0;
    for (float z : {-1.0f, 1.0f})
        for (float y : {-1.0f, 1.0f})
            for (float x : {-1.0f, 1.0f}) {
                Vec4 p = inverseProjection * Vec4(x, y, z, 1);
                Vec3 eye = Vec3(p) / p.w;
                if (z > 0 && eye.z > reach)
                    eye *= reach / eye.z;
                corners[n++] = Vec3(inverseView * Vec4(eye, 1));
            }
    Vec3 center(0);
    for (const Vec3& c : corners)
        center += c / 8.0f;
    float radius = 0;
    for (const Vec3& c : corners)
        radius = std::max(radius, glm::length(c - center));
    radius = std::ceil(radius * 16) / 16;  // steadies the texel size as the view turns

    direction = Normalized(direction);
    const Quat rotation = LookRotation(direction, std::abs(direction.y) > 0.99f ? kForward : kUp);
    Mat4 lightView = ViewMatrix({0, 0, 0}, rotation);
    // Snap the centre to whole texels in the light's space so edges do not crawl.
    const float texel = 2 * radius / static_cast<float>(resolution);
    Vec3 local = Vec3(lightView * Vec4(center, 1));
    local.x = std::floor(local.x / texel) * texel;
    local.y = std::floor(local.y / texel) * texel;
    const Vec3 snapped = Vec3(glm::inverse(lightView) * Vec4(local, 1));
    // Casters up to this far towards the sun still throw their shadow in.
    const float backOff = radius + 100;
    lightView = ViewMatrix(snapped - direction * backOff, rotation);
    const Mat4 projection = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.0f, backOff + radius);
    return {projection * lightView, direction};
}

DrawList PlanView(const View& view, const SceneRenderers& scene, const std::optional<ShadowSetup>& shadow) {
    DrawList list;
    list.sky = view.clear == ClearMode::Sky;
    list.shadowSetup = shadow;

    // Renderers of the levels not drawn carry this plan's stamp (a set of them would
    // cost an allocation each, every view of every frame).
    static std::uint64_t plans = 0;
    const std::uint64_t plan = ++plans;
    std::vector<int> drawnLevels;
    drawnLevels.reserve(scene.lodGroups.size());
    for (const LodGroup* group : scene.lodGroups) {
        const int level = group->LevelFor(view);
        drawnLevels.push_back(level);
        for (int i = 0; i < static_cast<int>(group->levels.size()); ++i)
            if (i != level)
                for (const auto& renderer : group->levels[i].renderers)
                    if (const MeshRenderer* r = renderer.Get())
                        r->hiddenInPlan_ = plan;
    }
    // A renderer listed in the drawn level as well as in another stays visible. A small
    // prop drawn at the coarsest of several levels is far off and its shadow a few
    // pixels: it casts none, which spares the shadow map a draw call for each kind of
    // far prop (big things, trees, keep theirs: the ground looks flat without them).
    for (std::size_t g = 0; g < scene.lodGroups.size(); ++g)
        if (const int level = drawnLevels[g]; level >= 0) {
            const auto& levels = scene.lodGroups[g]->levels;
            const bool coarsest = levels.size() > 1 && level == static_cast<int>(levels.size()) - 1;
            for (const auto& renderer : levels[level].renderers)
                if (const MeshRenderer* r = renderer.Get()) {
                    r->hiddenInPlan_ = 0;
                    if (coarsest)
                        r->shadowlessInPlan_ = plan;
                }
        }
    const auto hidden = [plan](const MeshRenderer* r) { return r->hiddenInPlan_ == plan; };

    const Frustum frustum(view.ViewProjection());
    std::optional<Frustum> shadowFrustum;
    if (shadow)
        shadowFrustum.emplace(shadow->viewProjection);
    std::vector<Item> opaque, casters;
    std::vector<Layered> transparent;
    for (const MeshRenderer* renderer : scene.renderers) {
        const Mesh* mesh = renderer->GetMesh();
        if (!mesh || renderer->fade <= 0 || hidden(renderer))
            continue;
        const int layer = renderer->Owner().Layer();
        if ((view.cullingMask & (1u << layer)) == 0)
            continue;
        const Bounds bounds = renderer->WorldBounds();
        const float distance = DistanceToBox(view.eye, bounds);
        const float cull = view.layerCullDistances[layer];
        if (cull > 0 && distance > cull)
            continue;
        const bool seen = frustum.Intersects(bounds);
        constexpr float kSmallProp = 6;  // across its bounds
        const bool shadowless =
            renderer->shadowlessInPlan_ == plan && glm::length(bounds.max - bounds.min) < kSmallProp;
        const bool casts =
            shadowFrustum && renderer->castShadows && !shadowless && shadowFrustum->Intersects(bounds);
        if (!seen && !casts)
            continue;
        if (seen)
            ++list.stats.renderers;
        const DrawInstance instance{renderer->GetTransform().LocalToWorld(), std::min(renderer->fade, 1.0f)};
        // Neighbouring submeshes with one material draw as one range (a model whose
        // renderer gives fewer materials than it has parts), and shadows take every
        // opaque neighbour together.
        const float centerDistance = glm::length(bounds.Center() - view.eye);
        std::optional<Item> run, shadowRun;
        const auto flush = [&](std::optional<Item>& pending, bool shadowPass) {
            if (!pending)
                return;
            if (shadowPass)
                casters.push_back(*pending);
            else if (pending->material && pending->material->transparent)
                transparent.push_back({pending->distance, {*pending}});
            else
                opaque.push_back(*pending);
            pending.reset();
        };
        const auto extend = [](std::optional<Item>& pending, const Item& next) {
            if (pending && pending->material == next.material &&
                pending->firstIndex + pending->indexCount == next.firstIndex) {
                pending->indexCount += next.indexCount;
                return true;
            }
            return false;
        };
        for (std::size_t s = 0; s < mesh->submeshes.size(); ++s) {
            const Submesh& sub = mesh->submeshes[s];
            if (sub.indexCount == 0)
                continue;
            const Material* material =
                renderer->MaterialCount() == 0
                    ? nullptr
                    : renderer->SharedMaterial(std::min<std::size_t>(s, renderer->MaterialCount() - 1)).get();
            const bool isTransparent = material && material->transparent;
            const Item item{mesh, sub.firstIndex, sub.indexCount, material, instance, centerDistance};
            if (seen && !extend(run, item)) {
                flush(run, false);
                run = item;
            }
            if (casts) {
                if (isTransparent) {
                    flush(shadowRun, true);
                } else {
                    Item caster = item;
                    caster.material = nullptr;
                    caster.distance = 0;
                    if (!extend(shadowRun, caster)) {
                        flush(shadowRun, true);
                        shadowRun = caster;
                    }
                }
            }
        }
        flush(run, false);
        flush(shadowRun, true);
    }
    // Each living particle is an instance of its system's mesh; particles cast no shadow.
    for (const ParticleSystem* system : scene.particles) {
        const Mesh* mesh = system->GetMesh();
        if (!mesh || system->Particles().empty() || mesh->submeshes.empty())
            continue;
        const int layer = system->Owner().Layer();
        if ((view.cullingMask & (1u << layer)) == 0)
            continue;
        const Bounds bounds = system->WorldBounds();
        const float cull = view.layerCullDistances[layer];
        if ((cull > 0 && DistanceToBox(view.eye, bounds) > cull) || !frustum.Intersects(bounds))
            continue;
        ++list.stats.renderers;
        const Material* material = system->GetMaterial();
        const bool isTransparent = material && material->transparent;
        std::vector<Item> blended;
        for (const Particle& p : system->Particles()) {
            const float size = system->SizeOf(p);
            const float fade = system->FadeOf(p);
            if (fade <= 0 || size <= 0)
                continue;
            Mat4 model = glm::scale(glm::translate(Mat4(1), p.position), Vec3(size));
            const Item item{
                mesh,          mesh->submeshes[0].firstIndex,     mesh->submeshes[0].indexCount, material,
                {model, fade}, glm::length(p.position - view.eye)};
            (isTransparent ? blended : opaque).push_back(item);
        }
        // Instances of one draw blend in their order, so sorted particles need no more.
        if (!blended.empty()) {
            std::sort(blended.begin(), blended.end(),
                      [](const Item& a, const Item& b) { return a.distance > b.distance; });
            transparent.push_back({glm::length(bounds.Center() - view.eye), std::move(blended)});
        }
    }
    Batch(casters, list, list.shadow, list.stats.shadowTriangles);
    Batch(opaque, list, list.opaque, list.stats.triangles);
    // Farthest first; a surface or a particle system a batch, as order matters more than grouping.
    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const Layered& a, const Layered& b) { return a.distance > b.distance; });
    for (const Layered& layered : transparent) {
        const Item& first = layered.items.front();
        list.transparent.push_back({first.mesh, first.firstIndex, first.indexCount, first.material,
                                    static_cast<std::uint32_t>(list.instances.size()),
                                    static_cast<std::uint32_t>(layered.items.size())});
        for (const Item& item : layered.items)
            list.instances.push_back(item.instance);
        list.stats.triangles += first.indexCount / 3 * layered.items.size();
    }
    // Rain falls around the eye, in front of nearly everything else that is see-through,
    // and its streaks look alike in any order: one batch each.
    for (const Rain* rain : scene.rains) {
        const Mesh* mesh = rain->GetMesh();
        if (!mesh || mesh->submeshes.empty() || (view.cullingMask & (1u << rain->Owner().Layer())) == 0 ||
            !frustum.Intersects(rain->Volume(view.eye)))
            continue;
        const std::vector<DrawInstance> streaks = rain->Streaks(view.eye, scene.time);
        if (streaks.empty())
            continue;
        ++list.stats.renderers;
        const Submesh& sub = mesh->submeshes[0];
        list.transparent.push_back({mesh, sub.firstIndex, sub.indexCount, rain->GetMaterial(),
                                    static_cast<std::uint32_t>(list.instances.size()),
                                    static_cast<std::uint32_t>(streaks.size())});
        list.instances.insert(list.instances.end(), streaks.begin(), streaks.end());
        list.stats.triangles += sub.indexCount / 3 * streaks.size();
    }
    list.stats.shadowDrawCalls = static_cast<int>(list.shadow.size());
    list.stats.drawCalls =
        static_cast<int>(list.shadow.size() + list.opaque.size() + list.transparent.size()) +
        (list.sky ? 1 : 0);
    list.stats.triangles += list.stats.shadowTriangles + (list.sky ? 1 : 0);
    return list;
}

}  // namespace stage
