#pragma once
/// The ground and the blocks of a scene, as the navigation bake sees them, so that an
/// arena's mesh is baked from the very shapes the arena draws and collides with:
///
/// - every active `Terrain` gives its height field, sampled on its own cells, as floor
///   (what lies under the water line is in the water's area, what lies under the
///   water's floor is left out, so deep water cannot be crossed);
/// - every solid `BoxCollider` on an active object that is not on the "Unit" layer (on
///   the scene's objects and on the templates they are made from) is a block: its top
///   is walkable when low enough to step onto, like a bridge's deck.
///
/// Templates are resolved as scenes resolve them: `template` and `extends`, components
/// merged by type in order, children merged by name.

#include <filesystem>
#include <optional>
#include <string>

#include "stage/navigation/nav_geometry.h"

namespace bake {

/// Heights are the terrain's own (above its object); `area` is a navigation area index.
struct NavWater {
    float level = 0;
    float floor = 0;
    int area = 0;
};

/// Adds the scene `contentRoot`/scenes/`sceneName`.json; throws `BakeError` naming the
/// file and the place of the first fault.
void AddSceneGeometry(const std::filesystem::path& contentRoot, const std::string& sceneName,
                      const std::optional<NavWater>& water, stage::NavGeometry& geometry);

}  // namespace bake
