// A small battle on a headless stage with the player's profile, experience and match
// score in the scene: what the local player earns and how the game is scored.

#include <gtest/gtest.h>

#include <string>

#include "../battle/battle_scene.h"
#include "helpers/combat/combat_events_module.h"
#include "helpers/experience/player_experience_helper.h"
#include "helpers/kestrane_exception.h"
#include "helpers/scores/match_scores_helper.h"
#include "helpers/user_data/user_data_helper.h"
#include "stage/world/scenes.h"
#include "support/memory_user_data_store.h"
#include "support/profile_fakes.h"

namespace {

using battle_scene::Battle;
namespace core = varnholt::kestrane::core;
namespace helpers = varnholt::kestrane::core::stage_helpers;
using core::MatchScoresController;
using core::PlayerTypeId;

/// A unit with a combat part and health that joins the team above it.
class TestFighter : public profile_fakes::FightingUnit<stage::Component> {
public:
    static void Describe(stage::Schema<TestFighter>&) {}
    // Joins the team while the scene wakes, so the unit belongs to it before the battle starts.
    // Without a team above it the fighter joins none and its `teamId` is not set here.
    void Awake() override {
        if (auto* team = GetComponentInParent<helpers::TeamHelper>(true)) {
            teamId = team->GetTeamId();
            team->AddTeamUnit(this);
        }
    }
};

/// The player input as far as the experience needs it: the team on turn, from turn
/// begin to turn end.
class TestPlayerInput : public profile_fakes::PlayerInputStub<stage::Component> {
public:
    static void Describe(stage::Schema<TestPlayerInput>&) {}
    // The turn controller is used without a null check, so it must already be in the scene when
    // this component wakes.
    void Awake() override {
        auto* turns = GetStage().FindObjectOfType<helpers::TurnControllerHelper>(true);
        turns->OnTurnBegin().Add(*this, [this, turns](const core::TurnEventArgs& a) {
            // The team is looked up from the event's id at each turn begin, and cleared again at
            // turn end, so between turns there is no active team.
            activeTeam = turns->GetTeam(a.ActiveTeamId);
        });
        turns->OnTurnEnd().Add(*this, [this](const core::TurnEventArgs&) { activeTeam = nullptr; });
    }
};

// A resource reduced to a name and a number, both set from the scene text through the schema. It
// pays no rewards, so its value stays as written in the scene unless `AddDelta` is called, and a
// change is not announced through `changed`.
class TestResource : public stage::Component, public core::IResourceHelper {
public:
    static void Describe(stage::Schema<TestResource>& schema) {
        schema.Field("name", &TestResource::name);
        schema.Field("value", &TestResource::value);
    }
    std::string GetResourceName() override { return name; }
    void AddDelta(int delta) override { value += delta; }
    int GetValue() override { return value; }
    int GetBasicReward() override { return 0; }
    int GetRoundEndReward() override { return 0; }
    int GetCommandPoints() override { return 0; }
    void HandleResourceValueChanged(int) override {}
    core::ResourceValueChangedHandler& OnResourceValueChanged() override { return changed; }
    std::string name;
    int value = 0;
    core::ResourceValueChangedHandler changed;
};

// Runs before the tests, so that the scene text can name these types. The chain goes on only while
// each registration returns true.
const bool registered = stage::RegisterComponent<TestFighter>("TestFighter") &&
                        stage::RegisterComponent<TestPlayerInput>("TestPlayerInput") &&
                        stage::RegisterComponent<TestResource>("TestResource");

// Loads a two-team battle with profile, experience and score, built by inserting extra objects
// into the text of the shared battle scene. The pointers are looked up once after loading and stay
// owned by the stage.
class ExperienceBattleTest : public testing::Test {
protected:
    void SetUp() override {
        battle_scene::AddContent(stage);
        std::string text = battle_scene::SceneText(1, 0, R"(
            {"name": "Profile", "components": [{"type": "MemoryStore"}, {"type": "UserDataHelper"}]},)");
        // Team 0, the player's, holds its resources and a fighting unit; team 1 one fighter.
        for (const char* team : {"\"teamId\": 0", "\"teamId\": 1"}) {
            // Searches from the team's own id onwards, so the spawner found is the one that
            // follows it. The position is worked out anew for each team because every insertion
            // shifts the text behind it.
            const std::size_t at = text.find(R"({"type": "TestSpawner"})", text.find(team));
            // The last character of the search text is the team number: team 0 gets oil and
            // provisions in front of its spawner, team 1 gets an empty insertion.
            text.insert(at, std::string(team).back() == '0'
                                ? R"({"type": "TestResource", "fields": {"name": "oil", "value": 40}},
                                     {"type": "TestResource", "fields": {"name": "provisions", "value": 0}}, )"
                                : "");
            // 13 is the length of the searched text `"children": [`, so the fighter goes in right
            // behind the bracket as the team's first child, with a comma after it for those that
            // follow.
            const std::size_t children = text.find(R"("children": [)", text.find(team)) + 13;
            text.insert(children, R"({"name": "Fighter", "components": [{"type": "TestFighter"}]}, )");
        }
        // The turn order's scene objects exist before these wake.
        const std::size_t end = text.rfind(']');
        // The last closing bracket of the text ends the object list, so this object comes after
        // all others. The player input is listed before the experience, which reports an error if
        // it finds none.
        text.insert(end, R"(, {"name": "Game UI", "components": [{"type": "TestPlayerInput"},
                            {"type": "PlayerExperienceHelper"}, {"type": "MatchScoresHelper"}]})");
        stage.GetScenes().LoadFromText("battle", text, stage::LoadMode::Single, "battle.json");
        // Created only now because it works on the loaded scene; the `optional` lets the fixture
        // exist before that.
        battle.emplace(stage);
        profile = stage.FindObjectOfType<helpers::UserDataHelper>(true);
        store = profile->Owner().GetComponent<profile_fakes::MemoryStore>();
        experience = stage.FindObjectOfType<helpers::PlayerExperienceHelper>(true);
        scores = &stage.FindObjectOfType<helpers::MatchScoresHelper>(true)->GetMatchScoresController();
        // Has to come before `Start`, which the tests call themselves: team 0 is played by a
        // person, team 1 by the computer, and the other two places stay empty.
        battle->config->SetPlayerTypes(
            {PlayerTypeId::Human, PlayerTypeId::AI, PlayerTypeId::None, PlayerTypeId::None});
    }
    // Valid for teams 0 and 1 only, the ones given a fighter in `SetUp`; the lookups are not
    // checked for null.
    TestFighter& FighterOf(int team) {
        return *battle->Team(team).Owner().FindChild("Fighter")->GetComponent<TestFighter>();
    }
    void Tick(int frames) {
        for (int i = 0; i < frames; ++i)
            stage.Tick(1.0f / 60);
    }

    // Declared first and so destroyed last, after the battle that refers to it.
    stage::Stage stage;
    std::optional<Battle> battle;
    helpers::UserDataHelper* profile = nullptr;
    profile_fakes::MemoryStore* store = nullptr;
    helpers::PlayerExperienceHelper* experience = nullptr;
    MatchScoresController* scores = nullptr;
};

TEST_F(ExperienceBattleTest, KillsRoundsAndTheWinEarnExperienceAndTiersFollow) {
    int changes = 0;
    experience->OnValueChanged().Add([&changes] { ++changes; });
    battle->Start();
    Tick(1);
    EXPECT_EQ(changes, 1);  // the first frame shows the bar

    // The player's fighter kills twice on its turn; the round ends with team 1's turn.
    battle->Team(0).SetActiveUnitTurn(&FighterOf(0));
    // The acting unit is set beforehand, since kills are credited only to the unit on turn. Two
    // kills at 15 points each give the 30 expected in the store.
    battle->PlayTurn([&] {
        FighterOf(0).combat.HandleTargetDestroyed();
        FighterOf(0).combat.HandleTargetDestroyed();
    });
    EXPECT_EQ(store->points, 30);
    // The enemy's fighter falls to a counter-attack during its own turn.
    battle->Team(1).SetActiveUnitTurn(&FighterOf(1));
    battle->PlayTurn([&] {
        // This kill is raised while team 1's fighter is the acting unit, so it adds no points;
        // only the fall of the acting enemy below earns 15.
        FighterOf(0).combat.HandleTargetDestroyed();  // not the acting unit: nothing
        FighterOf(1).combat.HandleUnitDestroyed();
    });
    EXPECT_EQ(store->points, 30 + 15 + 5);  // and the round end
    EXPECT_EQ(store->tier, 2);
    // The tier is checked both in the store and in the helper, which must agree. A progress of 0
    // means that 50 points are exactly where tier 2 begins.
    EXPECT_EQ(experience->GetExperienceTier(), 2);
    EXPECT_FLOAT_EQ(experience->GetExperienceProgress(), 0);

    // The tutorial's completion points, then the win.
    experience->AddExperiencePoints(50);
    // Leaves the player's team as the only active one, which the check for the game's end then
    // takes as its win.
    battle->turns->DeactivateTeam(1);
    battle->game->CheckForGameEnd();
    ASSERT_FALSE(battle->game->IsRunning());
    // 50 from the two turns and 50 added by hand make 100; the end of the game brings the other
    // 100.
    EXPECT_EQ(store->points, 200);
    EXPECT_EQ(store->tier, 3);
    // One change from the first frame and six from awards: two kills, the enemy's fall, the round
    // end, the added 50 and the win.
    EXPECT_EQ(changes, 1 + 6);
    EXPECT_EQ(stage.Log().ErrorCount(), 0u) << testing::PrintToString(stage.Log().Errors());
}

TEST_F(ExperienceBattleTest, TheMatchScoreCountsBasesKillsLossesResourcesAndTime) {
    battle->Start();
    auto& combat = stage.Get<helpers::CombatEventsModule>().events;
    auto base = [this](int team) {
        return battle->Team(team).Owner().FindChild("Base")->GetComponent<battle_scene::TestBase>();
    };
    // The first argument is the team that loses the base, the second the one that takes it, so the
    // pair counts as one captured and one lost.
    base(1)->captured.Raise(1, 0);  // the player takes team 1's base
    base(0)->captured.Raise(0, 1);  // and loses its own
    // The kill is reported between the begin and the end of a combat involving both fighters. The
    // loss further down comes after it, through the health part, and is counted all the same.
    combat.OnCombatBegin.Raise(&FighterOf(0), &FighterOf(1));
    FighterOf(0).combat.HandleTargetDestroyed();
    combat.OnCombatEnd.Raise(&FighterOf(0), &FighterOf(1));
    FighterOf(0).health.HandleDestroy();
    // 5400 frames of 1/60 s, the 90 seconds expected from the score below.
    Tick(60 * 90);  // a minute and a half

    EXPECT_EQ(scores->GetBasesCaptured(), 1);
    EXPECT_EQ(scores->GetBasesLost(), 1);
    EXPECT_EQ(scores->GetEnemyUnitsKilled(), 1);
    EXPECT_EQ(scores->GetTeamUnitsKilled(), 1);
    // The value from the scene text: nothing in this test earns or spends oil.
    EXPECT_EQ(scores->GetOilResources(), 40);
    EXPECT_EQ(scores->GetGameTimeSeconds(), 90);
    const double total = scores->GetTotalScore();
    // The total must be the plain sum of its six parts, each worked out by the controller's own
    // functions. The tolerance leaves room for rounding.
    EXPECT_NEAR(total,
                MatchScoresController::BasesCapturedScore(1) + MatchScoresController::BasesLostScore(1) +
                    MatchScoresController::EnemyUnitsKilledScore(1) +
                    MatchScoresController::TeamUnitsKilledScore(1) +
                    MatchScoresController::ResourceScore(40) +
                    MatchScoresController::GameTimeScore(90, core::MapTypeId::Free),
                1.0);
    EXPECT_GT(total, 50500);  // more than an empty game
    EXPECT_EQ(stage.Log().ErrorCount(), 0u) << testing::PrintToString(stage.Log().Errors());
}

TEST_F(ExperienceBattleTest, TheExperienceNeedsThePlayerInput) {
    // A stage of its own, because the fixture's scene already contains a player input. Its log
    // starts empty, so the error count below belongs to this scene alone.
    stage::Stage other;
    battle_scene::AddContent(other);
    other.GetScenes().LoadFromText("battle", battle_scene::SceneText(1, 0, R"(
        {"name": "Profile", "components": [{"type": "MemoryStore"}, {"type": "UserDataHelper"}]},
        {"name": "Game UI", "components": [{"type": "PlayerExperienceHelper"}]},)"),
                                   stage::LoadMode::Single, "battle.json");
    // The missing input is reported as one logged error, and loading the scene still returns
    // normally.
    ASSERT_EQ(other.Log().ErrorCount(), 1u);
    // Only part of the message is compared, so text around it does not matter.
    EXPECT_NE(other.Log().Errors()[0].find("The Player Input Helper was not found in the scene."),
              std::string::npos);
}

}  // namespace
