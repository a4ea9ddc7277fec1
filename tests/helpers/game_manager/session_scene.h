/*
 * Builds the JSON text of a small arena scene and registers the component types it names, so that
 * a test can load a complete session from strings. SceneText nests two team objects under one
 * builder; once asked to build, that builder initialises the turn controller a frame later and
 * raises its completion event. From then on the teams' actions work with the spawner and the walk
 * through the core interfaces, which report their results by callback or event rather than by
 * return value. AddContent has to run before a game is played, because the spawner looks up its
 * unit template by name.
 */
#pragma once
/// A game session on a headless stage: the game configuration, the game manager with
/// the turn order below it, and one arena with a match builder holding two teams that
/// carry the real turn actions. The parts that others build stand in here: the
/// builder (places nothing, collects the bases a frame later and reports), the unit
/// spawner (a unit a frame later), the unit's walk (straight on at 6 units a second)
/// and the arena's camera circle.

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "../battle/battle_scene.h"
#include "core/unit/i_unit_move_helper.h"
#include "helpers/game_manager/i_arena_game_builder.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "stage/world/routine.h"
#include "stage/world/transform.h"

namespace session_scene {

namespace core = varnholt::kestrane::core;
namespace helpers = varnholt::kestrane::core::stage_helpers;

// Only `kind` comes from the scene; `builds` counts the calls to Build so that a test can tell one
// build from several.
class TestBuilder : public stage::Component, public helpers::IArenaGameBuilder {
public:
    static void Describe(stage::Schema<TestBuilder>& schema) { schema.Field("kind", &TestBuilder::kind); }
    helpers::ArenaGameBuilderKind GetBuilderKind() override {
        // The number is cast unchecked, so the builderKind given to SceneText arrives here as it
        // is.
        return static_cast<helpers::ArenaGameBuilderKind>(kind);
    }
    std::vector<base::Ref<core::ITeamHelper>> GetTeams() override {
        std::vector<base::Ref<core::ITeamHelper>> teams;
        // Only teams below the builder's own object are found, which is why SceneText makes them
        // its children.
        for (auto* team : Owner().GetComponentsInChildren<helpers::TeamHelper>(true))
            teams.emplace_back(team);
        return teams;
    }
    // Counts at once but finishes in a routine, so the caller has returned from Build before
    // completion is raised. The configuration is ignored.
    void Build(base::Ref<core::IGameConfigHelper>) override {
        ++builds;
        StartRoutine(Finish());
    }
    core::GameBuilderEventHandler& OnBuildComplete() override { return complete; }
    stage::Routine Finish() {
        co_await stage::NextFrame{};
        // Init comes before the event so that whoever hears of the completed build finds the turn
        // controller ready. The scene must contain a turn controller, as the result is used
        // without a check.
        GetStage().FindObjectOfType<helpers::TurnControllerHelper>(true)->Init();
        complete.Raise();
    }
    int kind = 1;
    int builds = 0;
    core::GameBuilderEventHandler complete;
};

/// Makes a "Test Unit" under the team a frame after it is asked.
class TestSpawner : public stage::Component, public core::IUnitSpawnHelper {
public:
    static void Describe(stage::Schema<TestSpawner>&) {}
    // Returns null because the unit does not exist yet; the caller gets it through `done` or the
    // event. Team, template and name are ignored.
    base::Ref<core::IUnitHelper> Spawn(base::Ref<core::ITeamHelper>, base::Ref<core::IUnitHelper>,
                                       const core::Vector3& at, const std::string&,
                                       std::function<void(base::Ref<core::IUnitHelper>)> done) override {
        StartRoutine(Deploy(at, std::move(done)));
        return nullptr;
    }
    // Takes its parameters by value: the routine is suspended while Spawn returns, and a reference
    // to the caller's position could be dangling by the time it resumes.
    stage::Routine Deploy(core::Vector3 at, std::function<void(base::Ref<core::IUnitHelper>)> done) {
        co_await stage::NextFrame{};
        // The unit becomes a child of the spawner's object, which is the team, and that is how it
        // raises the team's unit count.
        stage::Object& unit = GetStage().Instantiate("Test Unit", &Owner());
        unit.GetTransform().SetPosition({at[0], at[1], at[2]});
        base::Ref<core::IUnitHelper> made = unit.GetComponent<core::IUnitHelper>();
        // The callback runs before the event, so the caller already holds the unit when listeners
        // react to the completed spawn, for example by ending the turn.
        if (done)
            done(made);
        spawned.Raise(core::SpawnEventArgs{made});
    }
    core::SpawnEventHandler& OnSpawnComplete() override { return spawned; }
    core::SpawnEventHandler spawned;
};

/// Walks its object straight to the destination; arrival calls the navigation's done.
class TestWalk : public stage::Component, public core::IUnitMoveHelper {
public:
    static void Describe(stage::Schema<TestWalk>&) {}
    void Update() override {
        if (!done_)
            return;
        stage::Transform& t = Owner().GetTransform();
        const stage::Vec3 to{to_[0], to_[1], to_[2]};
        const stage::Vec3 step = to - t.Position();
        const float length = std::sqrt(step.x * step.x + step.y * step.y + step.z * step.z);
        // 6 units a second at 60 frames a second gives 0.1 units per update. The step is fixed and
        // not scaled by frame time, so the speed is right only for ticks of 1/60 second.
        const float reach = 6.0f / 60;
        // The last step lands exactly on the target. It also takes the case where the object
        // already stands there, which would otherwise divide by a length of zero below.
        if (length <= reach) {
            t.SetPosition(to);
            // The callback is moved out and the member cleared before the call, because the
            // callback may start another walk. Clearing afterwards would wipe out the callback of
            // that new walk.
            auto done = std::move(done_);
            done_ = nullptr;
            done();
            return;
        }
        // The length is greater than the reach here, so the factor stays below 1 and the step
        // cannot overshoot: with 3 units to go it is 1/30.
        t.SetPosition(t.Position() + step * (reach / length));
    }
    float GetRange() override { return 10; }
    // The range and path queries give fixed answers, and Update consults none of them: no path
    // length, and no walkable point beyond the start.
    std::optional<float> GetPathLength(const core::Vector3&) override { return std::nullopt; }
    float GetPathLength(const core::Vector3&, const core::Vector3&) override { return 0; }
    core::Vector3 GetFurthesWalkablePoint(const core::Vector3& from, const core::Vector3&, float) override {
        return from;
    }
    core::Vector3 GetFurthesWalkablePoint(const core::Vector3& from, const core::Vector3&) override {
        return from;
    }
    core::Vector3 GetUnitPositionOnMap(const core::Vector3& xyz) override { return xyz; }
    float GetMoveSpeed() override { return 6; }
    void SetMoveSpeed(float) override {}
    void InitMove(const core::Vector3& to) override { to_ = to; }
    void EnableAutoNavigate() override {}
    // Changes the target of a walk in progress; the pending callback is kept and fires at the new
    // target.
    void UpdateMove(const core::Vector3& to) override { to_ = to; }
    // A second start replaces the pending callback, so the earlier one is not called.
    void HandleStartAutoNavigate(std::function<void()> done) override { done_ = std::move(done); }
    void HandleMoveBegin() override {}
    void HandleMoveComplete() override {}
    void HandleMoveRangeChanged() override {}
    // The three events exist to satisfy the interface; nothing in this class raises them.
    core::MoveOrderEventHandler& OnRangeChanged() override { return events_[0]; }
    core::MoveOrderEventHandler& OnMoveInitiated() override { return events_[1]; }
    core::MoveOrderEventHandler& OnMoveComplete() override { return events_[2]; }

private:
    core::Vector3 to_{};
    std::function<void()> done_;
    core::MoveOrderEventHandler events_[3];
};

// Adds a real position and a move helper to the battle scene's unit, so that a move action can
// walk it and a test can see where it is.
class WalkingUnit : public battle_scene::TestUnit {
public:
    static void Describe(stage::Schema<WalkingUnit>&) {}
    base::Ref<core::IUnitMoveHelper> GetMoveHelper() override {
        // Looks for the helper on the same object, so the scene text must put a walk component
        // beside each unit of this type.
        return GetComponent<core::IUnitMoveHelper>();
    }
    core::Vector3 GetPosition() override {
        // Reads the transform that TestWalk writes, so the position is current in the middle of a
        // walk too.
        const stage::Vec3 p = Owner().GetTransform().Position();
        return {p.x, p.y, p.z};
    }
};

// Runs during static initialisation, before any test loads a scene. Being inline, it is one
// variable for the program even if several sources include this header. The strings are the type
// names used in the JSON.
inline const bool registered = stage::RegisterComponent<TestBuilder>("SessionTestBuilder") &&
                               stage::RegisterComponent<TestSpawner>("SessionTestSpawner") &&
                               stage::RegisterComponent<TestWalk>("SessionTestWalk") &&
                               stage::RegisterComponent<WalkingUnit>("SessionWalkingUnit");

/// A team with the real turn actions; `network` adds the networked view.
inline std::string TeamObject(int id, bool network = false,
                              const std::string& spawner = "SessionTestSpawner") {
    // The id is inserted three times: 1 gives the name "Team 1", teamId 1 and a base whose owner
    // is 1.
    const std::string n = std::to_string(id);
    return R"({"name": "Team )" + n + R"(", "components": [
        {"type": "TeamHelper", "fields": {"teamId": )" +
           n +
           R"(, "humanTeamTypeTemplate": "Human Team Type", "aiTeamTypeTemplate": "AI Team Type"}},
        {"type": ")" +
           spawner + R"("}, {"type": "TeamTurnActionHelper"}, {"type": "MoveTurnActionHelper"},
        {"type": "SpawnTurnActionHelper"}, {"type": "CombatTurnActionHelper"})" +
           (network ? R"(, {"type": "NetworkView"})" : "") + R"(],
      "children": [{"name": "Base", "components": [{"type": "TestBase", "fields": {"owner": )" +
           n + R"(}}]},
                   {"name": "Unit", "components": [{"type": "SessionWalkingUnit"}, {"type": "SessionTestWalk"}]}]})";
}

/// gameType: the configuration's number; the builder is a match builder (kind 1)
/// unless `builderKind` says otherwise.
inline std::string SceneText(int gameType, int builderKind = 1,
                             const std::string& playerTypes = "[1, 2, 0, 0]",
                             const std::string& spawner = "SessionTestSpawner") {
    // Turn controller and game controller are both references to the one "Turn Order" object.
    // `playerTypes` is pasted in unquoted, so it must itself be a valid JSON array.
    return R"({"objects": [
      {"name": "Register", "components": [{"type": "ReferenceRegisterHelper"}]},
      {"name": "Config", "components": [{"type": "GameConfigHelper", "fields": {
        "gameType": )" +
           std::to_string(gameType) + R"(, "defaultGameMode": 0, "defaultPlayerTypes": )" + playerTypes +
           R"(, "playerTeamId": 0}}]},
      {"name": "Game Managers", "components": [{"type": "GameManagerHelper", "fields": {
          "turnControllerHelper": "Game Managers/Turn Order", "gameControllerHelper": "Game Managers/Turn Order"}}],
       "children": [{"template": "Turn Order"}]},
      {"name": "Arena", "components": [{"type": "ArenaHelper", "fields": {"arenaIndex": 0, "arenaName": "Forest",
          "gameRoomScale": [2, 1, 2], "gameRoomCenter": [10, 0, 5]}}],
       "children": [{"name": "Circle", "components": [{"type": "CircleCameraTargetHelper"}], "children": [{"name": "Preview", "components": [{"type": "CameraCircleHelper"}]}]},
                    {"name": "Builder", "components": [{"type": "SessionTestBuilder", "fields": {"kind": )" +
           std::to_string(builderKind) + R"(}}],
                     "children": [)" +
           TeamObject(0, false, spawner) + "," + TeamObject(1, false, spawner) + R"(]}]}]})";
}

inline void AddContent(stage::Stage& stage) {
    battle_scene::AddContent(stage);
    auto& content = stage.GetContent();
    // The name must match the one TestSpawner instantiates. The walk component is included so that
    // a deployed unit can be moved like the starting ones.
    content.AddText("templates/Test Unit.json",
                    R"({"object": {"name": "Deployed", "components": [{"type": "SessionWalkingUnit"},
                        {"type": "SessionTestWalk"}]}})");
    // A minimal menu scene, so that quitting a game has somewhere to go.
    content.AddText("scenes/main_menu_vr.json", R"({"objects": [{"name": "Menu"}]})");
    // Stored with game type 1 and the default builder, whatever a test loads from text, so loading
    // "session" by name gives the plain match.
    content.AddText("scenes/session.json", SceneText(1));
}

}  // namespace session_scene
