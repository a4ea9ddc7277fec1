// The player guidance on the shipped Forest arena: team 0 is the local player's, the
// trees are small ones of the test's own, so that what the AI would choose is known.
#include "helpers/ai/player_guidance_helper.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../games/shipped_arena.h"
#include "core/bases/i_team_base_helper.h"
#include "core/teams/i_team_helper.h"
#include "core/turn_actions/i_combat_turn_action_helper.h"
#include "core/unit/i_unit_helper.h"
#include "game/battle/configured_battle.h"
#include "helpers/game_config/game_config_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/localization/game_localization_helper.h"
#include "helpers/teams/team_helper.h"
#include "helpers/turn_actions/team_turn_action_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "helpers/views/player_guidance_view_helper.h"
#include "stage/ui/button.h"
#include "stage/ui/text.h"
#include "stage/world/object.h"

namespace varnholt::kestrane::core::stage_helpers {
namespace {

struct Suggestion {
    std::optional<Vector3> source;
    std::optional<Vector3> target;
    std::string text;
};

/// A tree of one leaf, an action of that type with that priority and hint.
std::string OneActionTree(const std::string& type, int priority, const std::string& hintKey = "") {
    return R"({"type": "DecisionTree", "fields": {"root": {"name": ")" + type + R"(", "action": {"type": ")" +
           type + R"(", "fields": {"priority": )" + std::to_string(priority) +
           R"(, "guidanceTextLocalizationKey": ")" + hintKey + R"("}}}}})";
}

class PlayerGuidance : public testing::Test {
protected:
    void Start(const std::string& teamAction, int teamPriority, std::array<PlayerTypeId, 4> players,
               const std::string& teamHintKey = "") {
        stage.Log().ClearSinks();
        shipped_arena::AddContent(stage);
        stage.GetContent().AddText("assets/trees/unit.json", OneActionTree("PatrolBaseAction", 30));
        stage.GetContent().AddText("assets/trees/team.json",
                                   OneActionTree(teamAction, teamPriority, teamHintKey));
        ASSERT_TRUE(shipped_arena::StartMatch(stage, battle, players, 1, 5)) << Errors();
        guidance = Team(0).GetComponent<PlayerGuidanceHelper>();
        ASSERT_TRUE(guidance) << "a person's team is given the guidance when it is made";
        guidance->OnBeginSuggestedAction.Add(
            [this](std::optional<Vector3> source, std::optional<Vector3> target, std::string text) {
                suggestions.push_back({source, target, std::move(text)});
            });
        guidance->OnEndSuggestedAction.Add([this] { ++ends; });
    }
    void TearDown() override { EXPECT_EQ(Errors(), ""); }

    bool TickUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit && !done(); ++i)
            stage.Tick(1.0f / 60);
        return done();
    }
    void Ticks(int n) {
        TickUntil([] { return false; }, n);
    }
    TurnControllerHelper& Turns() { return *battle.Manager()->GetTurnControllerHelper(); }
    TeamHelper& Team(int id) { return static_cast<TeamHelper&>(*Turns().GetTeam(id)); }
    /// The active team commits its turn and hands it on, as after an order of no length.
    void PassTurn() {
        const int active = Turns().GetActiveTeamId();
        auto* turnAction = Team(active).GetComponent<TeamTurnActionHelper>();
        turnAction->CompleteTurn();
        turnAction->EndTurn();
        ASSERT_NE(Turns().GetActiveTeamId(), active);
    }
    /// Hands the active team's turn on without committing it, as an action that found
    /// nothing to do does.
    void GiveUpTurn() {
        const int active = Turns().GetActiveTeamId();
        Turns().GetTeam(active)->GetCombatTurnActionHelper()->EndCombat();
        ASSERT_NE(Turns().GetActiveTeamId(), active);
    }
    std::string Errors() { return shipped_arena::Joined(shipped_arena::UnexpectedErrors(stage)); }

    ::stage::Stage stage{shipped_arena::Options()};
    game::ConfiguredBattle battle{stage};
    PlayerGuidanceHelper* guidance = nullptr;
    std::vector<Suggestion> suggestions;
    int ends = 0;
};

TEST_F(PlayerGuidance, TheMoreUrgentTeamActionIsSuggestedWithoutASource) {
    Start("DeployUnitAction", 10,
          {PlayerTypeId::Human, PlayerTypeId::Human, PlayerTypeId::None, PlayerTypeId::None});
    // The game's first turn began before the test listened: the next one of team 0 counts.
    PassTurn();
    PassTurn();
    ASSERT_EQ(Turns().GetActiveTeamId(), 0);
    Ticks(10);  // one frame for each unit's tree
    ASSERT_EQ(suggestions.size(), 1u);
    EXPECT_FALSE(suggestions[0].source) << "a team action has no acting unit";
    ASSERT_TRUE(suggestions[0].target);
    bool atOwnBase = false;
    for (const auto& teamBase : Turns().GetTeamBases(0))
        atOwnBase = atOwnBase || teamBase->GetPosition() == *suggestions[0].target;
    EXPECT_TRUE(atOwnBase) << "the deployment goes to one of the team's bases";
    EXPECT_EQ(GameConfigHelper::Instance(stage)->GetExpertiseConfig(0).expertise, ExpertiseSetting::Elite)
        << "the guidance plays the team at the hardest difficulty";

    const int endsBefore = ends;
    PassTurn();
    EXPECT_EQ(ends, endsBefore + 1) << "the suggestion ends when the turn completes";
    Ticks(10);
    EXPECT_EQ(suggestions.size(), 1u) << "another person's turn is not guided";
}

TEST_F(PlayerGuidance, TheUnitsActionIsSuggestedFromTheUnitAndNeverInAnAIsTurn) {
    Start("Nil", 99, {PlayerTypeId::Human, PlayerTypeId::AI, PlayerTypeId::None, PlayerTypeId::None});
    PassTurn();
    // The AI's turn: its patrol commits a move, which plays out.
    ASSERT_TRUE(TickUntil([&] { return Turns().GetActiveTeamId() == 0; }, 60 * 60)) << Errors();
    EXPECT_TRUE(suggestions.empty()) << "an AI team's turn is not guided";
    Ticks(10);
    ASSERT_EQ(suggestions.size(), 1u);
    ASSERT_TRUE(suggestions[0].source);
    bool fromOwnUnit = false;
    for (const auto& unit : Team(0).GetTeamUnits())
        fromOwnUnit = fromOwnUnit || unit->GetPosition() == *suggestions[0].source;
    EXPECT_TRUE(fromOwnUnit) << "the acting unit is one of the player's";
    EXPECT_FALSE(suggestions[0].target) << "a patrol has no point of its own to show";
    EXPECT_EQ(suggestions[0].text, "") << "an action without a text key";
    EXPECT_TRUE(Turns().GetActiveTeamId() == 0) << "the guidance never acts";
}

TEST_F(PlayerGuidance, ASuggestionThatArrivesAfterTheTurnHasCompletedIsNotShown) {
    Start("Nil", 99, {PlayerTypeId::Human, PlayerTypeId::Human, PlayerTypeId::None, PlayerTypeId::None});
    PassTurn();
    PassTurn();
    // Team 0 commits before its units' trees have all been evaluated.
    PassTurn();
    Ticks(10);
    EXPECT_TRUE(suggestions.empty());
    // Nor one whose turn was handed on without a commit.
    PassTurn();
    ASSERT_EQ(Turns().GetActiveTeamId(), 0);
    GiveUpTurn();
    Ticks(10);
    EXPECT_TRUE(suggestions.empty());
}

// The overlay of the shipped in-game views, pressed through its own button.
TEST_F(PlayerGuidance, TheOverlayShowsTheSuggestionOnlyWhenAskedAndOnlyInTheCampaign) {
    Start("DeployUnitAction", 10,
          {PlayerTypeId::Human, PlayerTypeId::Human, PlayerTypeId::None, PlayerTypeId::None},
          "GUIDANCE_DEPLOY_UNIT");
    auto* view = stage.FindObjectOfType<PlayerGuidanceViewHelper>(true);
    ASSERT_TRUE(view) << "the overlay is one of the in-game views";
    EXPECT_TRUE(view->Owner().ActiveSelf()) << "it appears when the game starts";
    ::stage::Object& root = view->Owner();
    auto shown = [&](const char* path) { return root.FindChild(path)->ActiveSelf(); };
    auto& button = *root.FindChild("Guidance Button")->GetComponent<::stage::ui::Button>();
    GameConfigHelper* config = GameConfigHelper::Instance(stage);
    config->SetGameType(GameTypeId::Campaign);

    PassTurn();
    PassTurn();
    Ticks(10);
    ASSERT_EQ(suggestions.size(), 1u);
    EXPECT_FALSE(shown("Hint") || shown("Target Highlight") || shown("Source Highlight"))
        << "nothing shows before the button is pressed";

    button.Click();
    EXPECT_TRUE(view->IsShown());
    EXPECT_TRUE(shown("Hint"));
    EXPECT_EQ(root.FindChild("Hint/Text")->GetComponent<::stage::ui::Text>()->text,
              GameLocalizationHelper::Text(stage, "GUIDANCE_DEPLOY_UNIT"));
    EXPECT_TRUE(shown("Target Highlight")) << "the deployment's base";
    EXPECT_FALSE(shown("Source Highlight")) << "a team action has no acting unit";
    EXPECT_FALSE(shown("Source Highlight/Image"));

    button.Click();
    EXPECT_FALSE(view->IsShown());
    EXPECT_FALSE(shown("Hint") || shown("Target Highlight"));

    // Outside the campaign: the fixed text, and no marker.
    config->SetGameType(GameTypeId::Match);
    view->ToggleShow();
    EXPECT_TRUE(shown("Hint"));
    EXPECT_EQ(root.FindChild("Hint/Text")->GetComponent<::stage::ui::Text>()->text,
              GameLocalizationHelper::Text(stage, "NO_GUIDANCE_KEY"));
    EXPECT_NE(GameLocalizationHelper::Text(stage, "NO_GUIDANCE_KEY"),
              GameLocalizationHelper::Text(stage, "GUIDANCE_DEPLOY_UNIT"));
    EXPECT_FALSE(shown("Target Highlight") || shown("Source Highlight"));

    // A unit's action without a point of its own: the ring on the unit alone.
    config->SetGameType(GameTypeId::Campaign);
    const Vector3 unitXYZ = Team(0).GetTeamUnits().front()->GetPosition();
    view->PlayerGuidanceHelper_OnBeginSuggestedAction(unitXYZ, std::nullopt, "Patrol");
    EXPECT_TRUE(shown("Source Highlight"));
    EXPECT_FALSE(shown("Source Highlight/Image")) << "the source image never shows";
    EXPECT_FALSE(shown("Target Highlight"));

    // The turn's end takes the suggestion away.
    view->PlayerGuidanceHelper_OnBeginSuggestedAction(std::nullopt, unitXYZ, "Deploy");
    EXPECT_TRUE(shown("Target Highlight"));
    PassTurn();
    EXPECT_FALSE(view->GetTarget());
    EXPECT_FALSE(shown("Hint") || shown("Target Highlight"));
}

}  // namespace
}  // namespace varnholt::kestrane::core::stage_helpers
