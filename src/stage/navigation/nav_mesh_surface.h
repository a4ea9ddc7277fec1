#pragma once
/// Gives the stage the navigation mesh of the scene it lies in: an arena scene holds one.
///
/// It wakes before the scene's other components, so agents that wake or start with the
/// scene find the mesh. With a "file" it reads the mesh the bake tool wrote (a content
/// path, "navmesh/arena_3.bin"); without one it bakes from the `NavMeshSource`
/// components of the loaded scenes, with the agent settings and extra areas it lists.
/// When it is destroyed (its scene unloads) it clears the mesh, unless another has
/// replaced it meanwhile.
///
/// Scene fields: "file", "agentRadius" (0.5), "agentHeight" (2), "agentMaxClimb" (0.4),
/// "agentMaxSlope" (45 degrees), "areas" ([{"name": "Mud", "cost": 3}], added to
/// "Walkable", "Not Walkable" and "Jump"; a listed default area takes the cost given).

#include <cstdint>
#include <string>
#include <vector>

#include "stage/world/schema.h"

namespace stage {

class NavMeshSurface final : public Component {
public:
    struct AreaSetting {
        std::string name;
        float cost = 1.0f;
        template <class S>
        static void Describe(S& schema) {
            schema.Field("name", &AreaSetting::name).Field("cost", &AreaSetting::cost);
        }
    };

    static void Describe(Schema<NavMeshSurface>& schema);

    void Awake() override;
    void OnDestroy() override;

    std::string file;
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;
    std::vector<AreaSetting> areas;

private:
    std::uint64_t providedVersion_ = 0;
    bool provided_ = false;
};

}  // namespace stage
