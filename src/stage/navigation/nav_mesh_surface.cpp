/*
 * Supplies the stage's navigation mesh while its object lives, either loaded from a file or baked
 * from the scenes. It remembers the version of the mesh it provided, and on destruction clears the
 * mesh only if that version is still current.
 */
#include "stage/navigation/nav_mesh_surface.h"

#include <stdexcept>

#include <fmt/format.h>

#include "base/log.h"
#include "stage/navigation/navigation.h"
#include "stage/world/stage.h"

namespace stage {
namespace {
const bool registered = RegisterComponent<NavMeshSurface>("NavMeshSurface");
}

void NavMeshSurface::Describe(Schema<NavMeshSurface>& schema) {
    schema.Field("file", &NavMeshSurface::file)
        .Field("agentRadius", &NavMeshSurface::agentRadius)
        .Field("agentHeight", &NavMeshSurface::agentHeight)
        .Field("agentMaxClimb", &NavMeshSurface::agentMaxClimb)
        .Field("agentMaxSlope", &NavMeshSurface::agentMaxSlope)
        .Field("areas", &NavMeshSurface::areas)
        .WakePriority(-100);
}

// A named file wins: the agent settings and areas listed here are then not used.
void NavMeshSurface::Awake() {
    Navigation& navigation = GetStage().Get<Navigation>();
    if (!file.empty()) {
        provided_ = navigation.LoadFromContent(file);
    } else {
        NavBakeSettings settings;
        settings.agentRadius = agentRadius;
        settings.agentHeight = agentHeight;
        settings.agentMaxClimb = agentMaxClimb;
        settings.agentMaxSlope = agentMaxSlope;
        NavAreas table;
        // Defining the areas is inside the block too, so a refused area is also reported with this
        // object's path.
        try {
            for (const AreaSetting& area : areas)
                table.Define(area.name, area.cost);
            navigation.BakeFromScenes(settings, table);
            // Reached only after a successful bake; after a throw it stays false and `OnDestroy`
            // leaves the stage's mesh alone.
            provided_ = true;
        } catch (const std::exception& e) {
            // Logged with the object's path by the stage.
            throw NavMeshError(fmt::format("NavMeshSurface on {}: {}", Owner().Path(), e.what()));
        }
    }
    // Must be read after loading or baking, to name the mesh just provided.
    providedVersion_ = navigation.Version();
}

void NavMeshSurface::OnDestroy() {
    // The navigation may be gone already when the stage itself is taken down, so its absence is
    // accepted.
    Navigation* navigation = GetStage().TryGet<Navigation>();
    if (provided_ && navigation && navigation->Version() == providedVersion_)
        navigation->Clear();
}

}  // namespace stage
