// The shipped Forest arena as the game loads it: start-up objects, game managers and
// the arena on a headless stage with real physics and the baked navigation mesh.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "helpers/bases/team_base_helper.h"
#include "helpers/game_config/game_config_helper.h"
#include "helpers/game_controller/game_controller_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/map/map_utils.h"
#include "helpers/obstacles/obstacle_manager_helper.h"
#include "helpers/placement/placement_helper.h"
#include "helpers/teams/team_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "helpers/unit/unit_helper.h"
#include "stage/navigation/navigation.h"
#include "stage/physics/collider.h"
#include "stage/world/content.h"
#include "stage/world/object.h"
#include "stage/world/scenes.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace {

namespace core = varnholt::kestrane::core;
namespace helpers = varnholt::kestrane::core::stage_helpers;
using stage::Vec3;

// Twice the signed area of the triangle o, a, b seen in the x-z plane; height is ignored. The sign
// tells on which side of the line from o to a the point b lies, and zero means on the line. With o
// (0, 0), a (1, 0) and b (0, 1) as (x, z) it is 1.
float Cross(Vec3 o, Vec3 a, Vec3 b) {
    return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
}

/// Whether the segment a-b crosses the footprint (x, z) of a box collider.
bool CrossesFootprint(Vec3 a, Vec3 b, const stage::BoxCollider& box) {
    const stage::Transform& t = box.GetTransform();
    // Half the box's extent along its own axes in world units: a size of 4 at scale 2 gives 4.
    const Vec3 half = box.Size() * t.LossyScale() * 0.5f;
    const Vec3 c = t.TransformPoint(box.Centre());
    // The axes are flattened to the ground and normalised again, so a slightly tilted box keeps
    // its full half length. This needs axes that are not vertical, as those would flatten to
    // nothing.
    const Vec3 right = stage::Normalized(t.Right() * Vec3(1, 0, 1)) * half.x;
    const Vec3 forward = stage::Normalized(t.Forward() * Vec3(1, 0, 1)) * half.z;
    // The order round the box matters: walked this way, an inner point has a Cross of zero or more
    // against each side. Swapping two corners would break the inside test.
    const Vec3 corners[4] = {c - right - forward, c + right - forward, c + right + forward,
                             c - right + forward};
    // A point exactly on a side gives zero and counts as inside.
    auto inside = [&](Vec3 p) {
        for (int i = 0; i < 4; ++i)
            if (Cross(corners[i], corners[(i + 1) % 4], p) < 0)
                return false;
        return true;
    };
    // Needed for a segment that lies wholly within the box, which crosses none of its sides.
    if (inside(a) || inside(b))
        return true;
    for (int i = 0; i < 4; ++i) {
        const Vec3 p = corners[i], q = corners[(i + 1) % 4];
        // Two segments cross when each one's ends lie on opposite sides of the other. For a box
        // from -1 to 1, a at (-3, 0) and b at (3, 0), the side from (1, -1) to (1, 1) gives -6 and
        // 6, then 8 and -4: both pairs differ in sign, so it is crossed.
        if ((Cross(a, b, p) > 0) != (Cross(a, b, q) > 0) && (Cross(p, q, a) > 0) != (Cross(p, q, b) > 0))
            return true;
    }
    return false;
}

// Loads the shipped arena with four teams, but leaves the match unstarted. Tests of the terrain
// and the paths query the arena as loaded; a test that needs bases and units calls StartMatch
// first.
class ForestArena : public testing::Test {
protected:
    // The order counts: the configuration comes with "preload" and is filled in before the
    // managers and the arena load. Those two are additive so that it stays loaded. A failed
    // assertion here makes the test body be skipped, so the tests can use manager without a check.
    void SetUp() override {
        auto& scenes = stage.GetScenes();
        scenes.LoadNow("preload");
        auto* config = helpers::GameConfigHelper::Instance(stage);
        ASSERT_NE(config, nullptr);
        config->SetPlayerTypes({core::PlayerTypeId::Human, core::PlayerTypeId::AI, core::PlayerTypeId::AI,
                                core::PlayerTypeId::AI});
        config->SetGameType(core::GameTypeId::Match);
        config->SetStartUnitCount(2);
        scenes.LoadNow("game_managers", stage::LoadMode::Additive);
        scenes.LoadNow("arena_forest", stage::LoadMode::Additive);
        manager = helpers::GameManagerHelper::Instance(stage);
        ASSERT_NE(manager, nullptr);
    }
    // Building the match takes a number of frames, so this ticks until it runs, for at most 900
    // frames, or 15 seconds of stage time.
    void StartMatch() {
        manager->CreateGame(core::GameTypeId::Match);
        for (int i = 0; i < 900 && !Running(); ++i)
            stage.Tick(1.0f / 60);
        ASSERT_TRUE(Running());
    }
    // Also waits for team 0, the human one, to have its turn. The controller is checked for null
    // first because this is polled while the game is still being created.
    bool Running() {
        auto* game = manager->GetGameControllerHelper();
        return game && game->GetGameIsRunning() && manager->GetTurnControllerHelper()->GetActiveTeamId() == 0;
    }
    std::vector<std::string> UnexpectedErrors() { return stage.Log().Errors(); }
    /// The ground a map query finds under `at`, on the "Map" layer.
    float GroundUnder(Vec3 at) { return helpers::MapUtils::GetPointOnMap(stage, at, 0, 0).y; }
    // Picks the walls by name, as solid boxes whose object's name begins with "Wall " including
    // the space; triggers are left out. Renaming the walls in the scene would change the count the
    // path test expects.
    std::vector<stage::BoxCollider*> Walls() {
        std::vector<stage::BoxCollider*> walls;
        for (auto* box : stage.FindObjectsOfType<stage::BoxCollider>())
            if (!box->IsTrigger() && box->Owner().Name().starts_with("Wall "))
                walls.push_back(box);
        return walls;
    }

    stage::Stage stage{{.contentRoot = KESTRANE_CONTENT_DIR}};
    helpers::GameManagerHelper* manager = nullptr;
};

TEST_F(ForestArena, AMatchOfFourTeamsIsBuiltWithEveryBaseNumberedInHierarchyOrder) {
    StartMatch();
    auto* turns = manager->GetTurnControllerHelper();
    EXPECT_EQ(turns->GetTeamCount(), 4);
    // Their order in this list is what the base ids are compared with, so it must not be sorted.
    std::vector<helpers::PlacementHelper*> placements =
        stage.FindObjectsOfType<helpers::PlacementHelper>(true);
    ASSERT_EQ(placements.size(), 13u);
    const auto bases = turns->GetBasesAll();
    ASSERT_EQ(bases.size(), placements.size());
    for (auto& base : bases) {
        // A base stands on its placement; the placements in hierarchy order give the ids.
        const auto at = base->GetPosition();
        // Matches base and placement by distance on the ground plane, leaving height out, so a
        // difference in height between the two does not matter.
        const auto nearest = std::min_element(placements.begin(), placements.end(), [&](auto* p, auto* q) {
            auto d = [&](helpers::PlacementHelper* x) {
                const auto xp = x->GetPosition();
                return std::hypot(xp[0] - at[0], xp[2] - at[2]);
            };
            return d(p) < d(q);
        });
        // The distance from the list's start is the placement's index, which must equal the base's
        // id.
        EXPECT_EQ(base->GetTeamBaseId(), nearest - placements.begin());
        EXPECT_EQ(base->GetOwner(), (*nearest)->GetOwner());
    }
    for (int team = 0; team < 4; ++team) {
        auto* helper = turns->GetTeam(team).Get();
        ASSERT_NE(helper, nullptr);
        // The turn controller hands out the team through an interface; the cast reaches the
        // component, and through it the object whose children are the units.
        auto units =
            dynamic_cast<stage::Component*>(helper)->Owner().GetComponentsInChildren<helpers::UnitHelper>();
        // Two a placement, of the home's and the forward placement's kinds.
        ASSERT_EQ(units.size(), 4u) << "team " << team;
        std::vector<std::string> kinds;
        for (auto* unit : units)
            kinds.push_back(unit->GetName());
        // After sorting, the first and last names differ exactly when the team has at least two
        // kinds of unit.
        std::sort(kinds.begin(), kinds.end());
        EXPECT_NE(kinds.front(), kinds.back()) << "team " << team;
    }
    // A unit that walks to a base can stand in its circle in one move.
    float shortestMove = 1e9f;
    for (auto& unit : turns->GetUnitsAll())
        if (unit->GetMoveHelper())  // the arena's guns stand where they are
            shortestMove = std::min(shortestMove, unit->GetMoveRange());
    EXPECT_GE(shortestMove, 9.0f);
    // At the smallest move allowed above, 9, a capture radius may be at most 6.03.
    for (auto& base : bases)
        EXPECT_LE(base->GetCaptureRadius(), 0.67f * shortestMove) << base->GetTeamBaseId();
    EXPECT_EQ(UnexpectedErrors(), std::vector<std::string>{});
}

TEST_F(ForestArena, EverythingStandsOnTheGroundAMapQueryFinds) {
    stage.Tick(1.0f / 60);
    std::vector<stage::Object*> standing;
    // Gathers the placements, then the children of the obstacle managers, then those of the two
    // scenery groups; the parents of the groups are not measured themselves.
    for (auto* p : stage.FindObjectsOfType<helpers::PlacementHelper>(true))
        standing.push_back(&p->Owner());
    for (auto* o : stage.FindObjectsOfType<helpers::ObstacleManagerHelper>())
        for (stage::Object* child : o->Owner().Children())
            standing.push_back(child);
    for (const char* group : {"Forest/Hazards", "Forest/Props"})
        for (stage::Object* child : stage.Find(group)->Children())
            standing.push_back(child);
    // Guards against a scene that lost its objects, where the loop below would pass with little or
    // nothing to check.
    ASSERT_GT(standing.size(), 150u);
    for (stage::Object* object : standing) {
        const Vec3 at = object->GetTransform().Position();
        const float ground = GroundUnder(at);
        // Props are sunk a little into the ground, never floating above it.
        EXPECT_LE(at.y, ground + 0.02f) << object->Path();
        // Together with the limit above, ground at height 1 accepts an object from 0.85 to 1.02.
        EXPECT_GE(at.y, ground - 0.15f) << object->Path();
    }
    EXPECT_EQ(UnexpectedErrors(), std::vector<std::string>{});
}

TEST_F(ForestArena, ANavigationPointOnAHillsideStaysWhereItIs) {
    // A base on the slope of Team 2's forward hill: sampled from high above, the mesh's
    // nearest point was the hilltop 5.8 away, where every deployed unit then landed.
    stage.Tick(1.0f / 60);
    // The height comes from the map query, so the point starts on the slope itself.
    const Vec3 slope(-52, GroundUnder(Vec3(-52, 0, 50)), 50);
    const core::Vector3 onMesh =
        helpers::MapUtils::GetPointOnNavMesh(stage, core::Vector3{slope.x, slope.y, slope.z}, 750);
    // Measured on the ground plane; a jump to the hilltop, 5.8 away, would be far over this limit.
    EXPECT_LT(std::hypot(onMesh[0] - slope.x, onMesh[2] - slope.z), 0.5f)
        << onMesh[0] << ", " << onMesh[1] << ", " << onMesh[2];
    EXPECT_NEAR(onMesh[1], slope.y, 0.6f);
    // From the air it still finds the ground below.
    const core::Vector3 fromAbove =
        helpers::MapUtils::GetPointOnNavMesh(stage, core::Vector3{slope.x, slope.y + 20, slope.z}, 750);
    // The point started 20 above the slope, so it has to come down by more than 16.
    EXPECT_LT(fromAbove[1], slope.y + 4);
    EXPECT_EQ(UnexpectedErrors(), std::vector<std::string>{});
}

TEST_F(ForestArena, UnitsWalkRoundWallsAndCrossTheRiverOnlyAtTheBridgeOrTheFord) {
    // Without a baked mesh the path queries below would have nothing to work on, so this stops the
    // test at once.
    ASSERT_TRUE(stage.Get<stage::Navigation>().HasMesh());
    auto& nav = stage.Get<stage::Navigation>();
    const std::vector<stage::BoxCollider*> walls = Walls();
    ASSERT_EQ(walls.size(), 16u);
    const Vec3 centre = stage.FindWithTag("Arena Center")->GetTransform().Position();
    for (auto* team : stage.FindObjectsOfType<helpers::TeamHelper>(true)) {
        const Vec3 home = team->Owner().FindChild("Home")->GetTransform().Position();
        const stage::NavPath path = nav.CalculatePath(home, centre);
        ASSERT_EQ(path.status, stage::NavPathStatus::Complete) << "team " << team->GetTeamId();
        // The path must end at the centre itself, not merely somewhere near it.
        EXPECT_LT(glm::distance(path.corners.back(), centre), 0.5f);
        bool straightBlocked = false;
        for (auto* wall : walls) {
            // Remembers whether at least one wall stands in the direct line. If none did, a path
            // clear of walls would prove nothing about walking round them.
            straightBlocked = straightBlocked || CrossesFootprint(home, centre, *wall);
            // Starts at 1 because each leg joins a corner to the one before it.
            for (std::size_t i = 1; i < path.corners.size(); ++i)
                EXPECT_FALSE(CrossesFootprint(path.corners[i - 1], path.corners[i], *wall))
                    << "team " << team->GetTeamId() << " walks through " << wall->Owner().Path();
        }
        EXPECT_TRUE(straightBlocked) << "the way in from team " << team->GetTeamId() << " is walled";
        // The path lies on the ground, or on the bridge's deck.
        for (const Vec3& corner : path.corners)
            EXPECT_NEAR(corner.y, GroundUnder(corner), 0.45f) << "team " << team->GetTeamId();
    }
    // Across the deep water far from both crossings the way round is long; over the
    // ford it is short but slow (wading).
    const stage::NavPath round = nav.CalculatePath({40, 0, -40}, {10, 0, -40});
    ASSERT_EQ(round.status, stage::NavPathStatus::Complete);
    // The two points are 30 apart in a straight line, so the walk has to be more than twice that.
    EXPECT_GT(round.Length(), 60.0f);
    const stage::NavPath wading = nav.CalculatePath({46, 0, 72}, {24, 0, 72});
    ASSERT_EQ(wading.status, stage::NavPathStatus::Complete);
    // Straight across is 22, which leaves room for a small detour but not for the way over the
    // bridge.
    EXPECT_LT(wading.Length(), 30.0f);
    const auto ford = nav.SamplePosition({35, -0.8f, 72}, 1.0f);
    ASSERT_TRUE(ford);
    // The ford is part of the mesh but carries the "Water" area, which tells wading apart from
    // walking on dry ground.
    EXPECT_EQ(ford->area, nav.Mesh()->Areas().GetAreaFromName("Water"));
    // With a search radius of 0.6 the sample must find no mesh at all near the river bed here.
    EXPECT_FALSE(nav.SamplePosition({22, -1.9f, -40}, 0.6f)) << "the deep bed is not walkable";
    EXPECT_EQ(UnexpectedErrors(), std::vector<std::string>{});
}

}  // namespace
