#pragma once
/// The stage content the frame benchmark runs: a battlefield-sized hierarchy of inert
/// objects, some components that update every frame and some waiting routines. Other
/// parts of the stage add their own load (resting colliders, agents) in `Build`.

#include <benchmark/benchmark.h>

#include "stage/world/stage.h"

namespace bench {

struct FrameSceneSize {
    int objects = 2000;
    int updating = 300;
    int routines = 50;
    /// Colliders that do not move: half static crates, half kinematic units standing
    /// still (as units stand between their moves), on one ground.
    int restingColliders = 300;
};

/// Fills the stage's active scene; returns the number of objects made.
int BuildFrameScene(stage::Stage& stage, const FrameSceneSize& size);

/// Times whole frames of 1/60 s once the stage has settled, and reports the allocations
/// of a frame as the counter "allocations/frame"; fails the run on a logged error.
void MeasureFrames(benchmark::State& state, stage::Stage& stage);

}  // namespace bench
