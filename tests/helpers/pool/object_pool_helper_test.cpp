/*
 * Checks which material an object pool hands out for a team under the current material set, that
 * the first of two pools in a scene stays the instance, and that a missing entry gives null and a
 * logged error. The scene and its materials are built from JSON text, and the config's set number
 * is changed between the lookups.
 */
#include "helpers/pool/object_pool_helper.h"

#include <gtest/gtest.h>

#include "helpers/unit/unit_arena.h"

namespace varnholt::kestrane::core::stage_helpers {
namespace {

TEST(ObjectPoolHelper, TeamColoursBySetTheFirstPoolStaysAndMissingEntriesAreLogged) {
    ::stage::Stage stage;
    stage.Log().ClearSinks();
    auto& content = stage.GetContent();
    std::string materials;
    // Twelve team materials make three sets of four.
    for (int i = 0; i < 12; ++i) {
        content.AddText("assets/m" + std::to_string(i) + ".json",
                        R"({"type": "Material", "fields": {"metallic": )" + std::to_string(i / 100.0) + "}}");
        materials += (i ? ", " : "") + std::string("\"m") + std::to_string(i) + "\"";
    }
    content.AddText("assets/neutral.json", R"({"type": "Material", "fields": {"unlit": true}})");
    content.AddText("scenes/arena.json", R"({"objects": [
        {"name": "Pool", "components": [{"type": "ObjectPoolHelper", "fields": {
            "teamMaterials": [)" + materials +
                                             R"(], "teamBaseMaterials": ["m0", "m1", "m2", "m3"],
            "neutralBaseMaterial": "neutral"}}]},
        {"name": "Second Pool", "components": [{"type": "ObjectPoolHelper"}]}]})");
    stage.GetScenes().LoadNow("arena");
    auto& config = stage.CreateObject("Config").AddComponent<testing_support::TestGameConfig>();

    ObjectPoolHelper* pool = ObjectPoolHelper::Instance(stage);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(&pool->Owner(), stage.Find("Pool")) << "a later pool leaves the first in place";

    EXPECT_EQ(pool->GetTeamMaterial(3)->AssetName(), "m3");
    config.materialSetId = 2;
    // The set is read at each call, so the change shows at once: set 2, team 3 is entry 2 * 4 + 3
    // = 11.
    EXPECT_EQ(pool->GetTeamMaterial(3)->AssetName(), "m11");
    EXPECT_EQ(pool->GetSoldierMaterial(1, 0)->AssetName(), "m4");
    EXPECT_TRUE(pool->GetTeamBaseMaterial(-1)->unlit) << "neutral whatever the set";

    // Set 2 of the bases is not in the scene: logged, no material, nothing read past the table.
    EXPECT_EQ(pool->GetTeamBaseMaterial(1), nullptr);
    // Team 4 of set 2 would be entry 12, one past the last.
    EXPECT_EQ(pool->GetTeamMaterial(4), nullptr);
    // One error for each of the two failed lookups.
    EXPECT_EQ(stage.Log().ErrorCount(), 2u);
}

}  // namespace
}  // namespace varnholt::kestrane::core::stage_helpers
