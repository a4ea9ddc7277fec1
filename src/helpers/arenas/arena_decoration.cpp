// The decoration scatter of an arena: copies of one template dropped at random on a
// grid over the arena and stood on its ground.

#include <string>

#include "helpers/arenas/arena_helper.h"
#include "helpers/map/map_utils.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
constexpr float kDensity = 0.04f;
constexpr float kJitter = 0.01f;  // of a step, either way
constexpr float kSearchDistance = 200;
constexpr int kChunksASide = 3;
}  // namespace

::stage::Routine ArenaHelper::PlaceObstaclesScattered() {
    ::stage::Stage& stage = GetStage();
    // The step is a fraction of the box, not a length: a size of 100 with a decorationStep of 0.05
    // puts grid points 5 apart.
    const float stepX = decorationStep_ * decorationSize_[0];
    const float stepZ = decorationStep_ * decorationSize_[2];
    // A step of zero would walk its chunk for ever.
    if (!(stepX > 0) || !(stepZ > 0)) {
        // The negated test also catches a NaN step, which a test for zero or less would let
        // through.
        Log().Errorf("{}: the decoration step ({} x {}) is not positive; nothing is scattered",
                     Owner().Path(), stepX, stepZ);
        co_return;
    }
    const ArenaBoundary* boundary = Owner().GetComponentInChildren<ArenaBoundary>(true);
    // The height given to the ground query of each copy; an arena without a boundary falls back on
    // its own.
    const float boundaryHeight = (boundary ? boundary->Owner() : Owner()).GetTransform().Position().y;
    const ::stage::Vec3 centre = Owner().GetTransform().Position();
    const float chunkX = decorationSize_[0] / kChunksASide;
    const float chunkZ = decorationSize_[2] / kChunksASide;
    const float startX = centre.x - decorationSize_[0] * 0.5f;
    const float startZ = centre.z - decorationSize_[2] * 0.5f;

    int chunkNumber = 0;
    for (int cx = 0; cx < kChunksASide; ++cx) {
        for (int cz = 0; cz < kChunksASide; ++cz) {
            ::stage::Object& chunk = stage.CreateObject("Chunk Root " + std::to_string(++chunkNumber));
            const float fromX = startX + cx * chunkX;
            const float fromZ = startZ + cz * chunkZ;
            // Each chunk's grid starts one step in from its corner and stops short of its far
            // side. With a size of 100 and a step of 5, a chunk is 33.3 wide and has points at 5
            // to 30, so 6 by 6, which makes 324 over the nine chunks and about 13 copies. A
            // decorationStep above a third gives no points at all.
            for (float x = fromX + stepX; x < fromX + chunkX; x += stepX) {
                for (float z = fromZ + stepZ; z < fromZ + chunkZ; z += stepZ) {
                    // A skipped point costs one random draw and no frame; a taken one goes on to
                    // draw its jitter and turns, so changing the order of draws changes the layout
                    // that follows.
                    if (stage.Random().NextDouble() > kDensity)
                        continue;
                    const float jitteredX = x + stage.Random().Range(-kJitter, kJitter) * stepX;
                    const float jitteredZ = z + stage.Random().Range(-kJitter, kJitter) * stepZ;
                    PlaceDecoration(chunk, jitteredX, jitteredZ, boundaryHeight);
                    co_await ::stage::NextFrame{};
                }
            }
        }
        co_await ::stage::NextFrame{};
    }
    co_await ::stage::NextFrame{};
}

void ArenaHelper::PlaceDecoration(::stage::Object& chunk, float x, float z, float boundaryHeight) {
    ::stage::Stage& stage = GetStage();
    const ::stage::Vec3 point = MapUtils::GetPointOnMap(stage, {x, boundaryHeight, z}, -1, kSearchDistance);
    ::stage::Object& decoration =
        stage.Instantiate(decorationTemplate_, point, ::stage::Quat{1, 0, 0, 0}, &chunk);
    decoration.GetTransform().Rotate({0, stage.Random().Range(-180.0f, 180.0f), 0});
    // Turning the parent has carried its children to new places, so each is put on the ground
    // again from where it now stands, with the query made at the parent's ground height.
    for (::stage::Object* child : decoration.Children()) {
        ::stage::Transform& pose = child->GetTransform();
        const ::stage::Vec3 at = pose.Position();
        pose.SetPosition(MapUtils::GetPointOnMap(stage, {at.x, point.y, at.z}, -1, kSearchDistance));
        pose.Rotate({0, stage.Random().Range(-180.0f, 180.0f), 0}, true);
    }
}

}  // namespace varnholt::kestrane::core::stage_helpers
