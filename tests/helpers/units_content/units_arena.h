#pragma once
/// A flat 80 by 80 field for the shipped unit templates: ground on layer "Map" with
/// real physics, a navigation mesh baked over it, a turn order (which the units' health
/// and weapons need), the game configuration and the register of team colours. The
/// stage reads the baked content beside the test programs, so the figures are the real
/// models and the weapons the real projectile templates.

#include <filesystem>
#include <string>

#include "helpers/pool/object_pool_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "helpers/unit/unit_arena.h"
#include "stage/render/material.h"

namespace varnholt::kestrane::core::testing_support {

/// The five kinds, in the order of their unit types.
inline constexpr const char* kUnitKinds[] = {"Rifleman", "Gunner", "Grenadier", "Rocketman", "Flamer"};

inline std::filesystem::path BakedContent() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "content";
}

inline std::shared_ptr<::stage::Material> TeamMaterial(::stage::Stage& stage, int team) {
    return stage.GetContent().Asset<::stage::Material>("materials/team_" + std::to_string(team));
}

inline TestGameConfig& BuildUnitsField(::stage::Stage& stage) {
    for (const char* layer : {"Unit", "Map", "Platform", "Obstacle"})
        stage.DefineLayer(layer);
    ::stage::Object& ground = stage.CreateObject("Ground");
    ground.SetLayer(stage.LayerIndex("Map"));
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<::stage::BoxCollider>().SetSize({80, 1, 80});
    ::stage::NavGeometry geometry;
    geometry.AddFloor({0, 0, 0}, {80, 80});
    stage.Get<::stage::Navigation>().Bake(geometry);
    stage.CreateObject("Turn Controller").AddComponent<stage_helpers::TurnControllerHelper>();
    auto& pool = stage.CreateObject("Object Pool").AddComponent<stage_helpers::ObjectPoolHelper>();
    for (int team = 0; team < 4; ++team)
        pool.teamMaterials.push_back(TeamMaterial(stage, team));
    return stage.CreateObject("Config").AddComponent<TestGameConfig>();
}

}  // namespace varnholt::kestrane::core::testing_support
