#pragma once
/// A navigation source: the walkable shapes of an arena and the agent they are baked
/// for. The baked bytes are what the stage's navigation loads.
///
///     agent radius 0.5 height 2 climb 0.4 slope 45
///     floor at 0 0 0 size 40 30            # a flat rectangle, x by z
///     box at 4 1 2 size 2 2 2 turn 0 30 0  # a solid block (walls, crates)
///     define Water cost 3                  # a further area and its cost
///     area Water                           # later shapes are in this area
///     water level -0.45 floor -0.9 area Water  # for scenes' terrains: the wet and the deep
///     scene arena_forest                   # a scene's terrains and solid boxes (nav_scene.h)
///
/// Areas are the stage's navigation areas ("Walkable", "Not Walkable", "Jump", ...).

#include <string>
#include <string_view>

namespace bake {

/// Parses and bakes; throws `BakeError` naming the file and line of the first fault,
/// or the file when the bake itself fails.
std::string BakeNavigation(std::string_view file, std::string_view text);

}  // namespace bake
