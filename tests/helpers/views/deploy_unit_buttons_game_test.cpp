// The deploy bar in a match on the shipped Forest arena, worked by real pointer events:
// a unit dragged from its button onto the team's own base deploys there and costs its
// price; a drop anywhere else deploys nothing; a kind the team cannot pay for, and every
// kind in the AI's turn, are greyed out; online, only the local player's turn deploys.

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "core/bases/i_team_base_helper.h"
#include "core/deployment/i_deployment_manager_helper.h"
#include "core/game_config/game_type_id.h"
#include "core/resources/i_resource_cost_helper.h"
#include "core/resources/i_resource_helper.h"
#include "core/teams/i_team_helper.h"
#include "core/unit/i_unit_helper.h"
#include "game/battle/configured_battle.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "helpers/views/default_deploy_unit_button_helper.h"
#include "stage/input/input.h"
#include "stage/ui/button.h"
#include "support/relay_room_stages.h"
#include "views_game.h"

namespace {

namespace core = varnholt::kestrane::core;
namespace helpers = varnholt::kestrane::core::stage_helpers;
using core::PlayerTypeId;

int Resource(core::ITeamHelper& team, const std::string& name) {
    return team.GetResource(name)->GetValue();
}

int LivingUnits(core::ITeamHelper& team) {
    int count = 0;
    for (const auto& unit : team.GetTeamUnits())
        count += unit && unit->Validate();
    return count;
}

helpers::DefaultDeployUnitButtonHelper* ButtonOf(stage::Stage& stage, const std::string& kind) {
    for (auto* button : stage.FindObjectsOfType<helpers::DefaultDeployUnitButtonHelper>(true))
        if (button->unitTemplateName == kind)
            return button;
    return nullptr;
}

/// A point of the map near the team's first base, inside its deploy area.
std::array<float, 3> NearBase(core::ITeamsHelper& teams, int team) {
    std::array<float, 3> at = teams.GetTeamBases(team).front()->GetPosition();
    at[0] += 2;
    return at;
}

/// What the deployment table asks for a kind in that resource.
int PriceOf(helpers::GameManagerHelper& manager, const std::string& kind, const std::string& resource) {
    const std::vector<base::Ref<core::IResourceCostHelper>> costs =
        manager.GetDeploymentManagerHelper()->GetUnitResourceCosts(kind).value();
    for (const auto& cost : costs)
        if (cost->GetResourceName() == resource)
            return cost->GetValue();
    return 0;
}

class DeployButtonsGame : public views_game::ViewsMatch {
protected:
    void SetUp() override { StartMatch(1); }
    int Price(const std::string& kind, const std::string& resource) {
        return PriceOf(*battle.Manager(), kind, resource);
    }
    core::ITeamHelper& Team(int id) { return *turns->GetTeam(id); }
    /// Pays the team and begins its turn afresh, as a round's income would.
    void Pay(int oil, int provisions) {
        Team(0).AddResourceDelta("oil", oil);
        Team(0).AddResourceDelta("provisions", provisions);
        turns->SetActiveTeamId(0);
        Tick();
    }
    void DragFrom(const std::string& kind, std::array<float, 2> to) {
        views_game::Drag(stage, views_game::ScreenCentre(stage, ButtonOf(stage, kind)->Owner()), to);
    }
    /// Presses the kind's button and drags to the point, still held.
    void HoldDrag(const std::string& kind, std::array<float, 2> to) {
        views_game::Hold(stage, views_game::ScreenCentre(stage, ButtonOf(stage, kind)->Owner()), to);
    }
    void Release(std::array<float, 2> at) {
        stage.Get<stage::Input>().Feed(stage::MouseButtonEvent{0, false, at});
        Tick();
    }
};

TEST_F(DeployButtonsGame, AUnitDraggedOntoTheOwnBaseDeploysThereAndCostsItsPrice) {
    Pay(20, 20);
    auto* button = ButtonOf(stage, "Rifleman");
    ASSERT_TRUE(button->deployUnitButton->IsInteractable());
    const int before = LivingUnits(Team(0));
    const std::array<float, 3> target = NearBase(*turns, 0);
    DragFrom("Rifleman", views_game::ScreenPoint(stage, target));
    EXPECT_EQ(Resource(Team(0), "oil"), 20 - Price("Rifleman", "oil"));
    EXPECT_EQ(Resource(Team(0), "provisions"), 20 - Price("Rifleman", "provisions"));
    for (int i = 0; i < 600 && LivingUnits(Team(0)) == before; ++i)
        Tick();
    ASSERT_EQ(LivingUnits(Team(0)), before + 1) << Errors();
    const auto units = Team(0).GetTeamUnits();
    const std::array<float, 3> at = units.back()->GetPosition();
    EXPECT_LT(std::hypot(at[0] - target[0], at[2] - target[2]), 1.5f);
    EXPECT_EQ(units.back()->GetName(), "Rifleman");
}

TEST_F(DeployButtonsGame, ADropOffAnyBaseDeploysNothingAndLeavesTheTurn) {
    Pay(20, 20);
    const int before = LivingUnits(Team(0));
    // Halfway to the middle of the map, the neutral base there, and the enemy's base.
    std::array<float, 3> halfway = NearBase(*turns, 0);
    halfway = {halfway[0] / 2, halfway[1], halfway[2] / 2};
    for (const std::array<float, 3>& world : {halfway, std::array<float, 3>{1, 0, 1}, NearBase(*turns, 1)}) {
        const std::array<float, 2> at = views_game::ScreenPoint(stage, world);
        HoldDrag("Rifleman", at);
        auto* button = ButtonOf(stage, "Rifleman");
        ASSERT_TRUE(button->GetController().IsDragging());
        EXPECT_TRUE(button->invalidPositionImage->Owner().ActiveSelf()) << "the mark says: not here";
        Release(at);
        Tick(60);
        EXPECT_FALSE(button->invalidPositionImage->Owner().ActiveSelf());
        EXPECT_EQ(LivingUnits(Team(0)), before);
        EXPECT_EQ(Resource(Team(0), "oil"), 20);
        EXPECT_EQ(turns->GetActiveTeamId(), 0);
        EXPECT_FALSE(ButtonOf(stage, "Rifleman")->GetController().IsDragging());
    }
}

TEST_F(DeployButtonsGame, AKindTheTeamCannotPayForIsGreyedOut) {
    for (auto* button : stage.FindObjectsOfType<helpers::DefaultDeployUnitButtonHelper>())
        EXPECT_FALSE(button->deployUnitButton->IsInteractable()) << "no income yet: " << button->unitName;
    // Enough for a rifleman and nothing more: each kind is live when it costs no more.
    const int oil = Price("Rifleman", "oil"), provisions = Price("Rifleman", "provisions");
    Pay(oil, provisions);
    std::string beyond;
    for (auto* button : stage.FindObjectsOfType<helpers::DefaultDeployUnitButtonHelper>()) {
        const std::string& kind = button->unitTemplateName;
        const bool affordable = Price(kind, "oil") <= oil && Price(kind, "provisions") <= provisions;
        EXPECT_EQ(button->deployUnitButton->IsInteractable(), affordable) << kind;
        if (!affordable && beyond.empty())
            beyond = kind;
    }
    ASSERT_FALSE(beyond.empty()) << "some kind costs more than a rifleman";
    // A greyed-out button takes no drag.
    const int before = LivingUnits(Team(0));
    DragFrom(beyond, views_game::ScreenPoint(stage, NearBase(*turns, 0)));
    Tick(60);
    EXPECT_EQ(LivingUnits(Team(0)), before);
    EXPECT_EQ(Resource(Team(0), "oil"), oil);
}

TEST_F(DeployButtonsGame, InTheAITurnNothingDeploys) {
    Team(0).AddResourceDelta("oil", 20);
    Team(0).AddResourceDelta("provisions", 20);
    turns->NextTurn();  // the person passes
    ASSERT_EQ(turns->GetActiveTeamId(), 1);
    for (auto* button : stage.FindObjectsOfType<helpers::DefaultDeployUnitButtonHelper>())
        EXPECT_FALSE(button->deployUnitButton->IsInteractable());
    const int before = LivingUnits(Team(0));
    DragFrom("Rifleman", views_game::ScreenPoint(stage, NearBase(*turns, 0)));
    Tick(30);
    EXPECT_EQ(LivingUnits(Team(0)), before);
    EXPECT_EQ(Resource(Team(0), "oil"), 20);
}

}  // namespace

namespace {

TEST_F(DeployButtonsGame, ADragStillHeldWhenItsTurnEndsIsDroppedAndDeploysNothing) {
    Pay(20, 20);
    const std::array<float, 2> to = views_game::ScreenPoint(stage, NearBase(*turns, 0));
    HoldDrag("Rifleman", to);
    ASSERT_TRUE(ButtonOf(stage, "Rifleman")->GetController().IsDragging());
    // The turn ends under the held unit (a timer, the other side), and the next begins.
    turns->TurnComplete();
    turns->NextTurn();
    EXPECT_FALSE(ButtonOf(stage, "Rifleman")->GetController().IsDragging());
    const int before = LivingUnits(Team(0));
    WaitForPlayersTurn();
    const int oil = Resource(Team(0), "oil");  // with the round's income
    Release(to);
    Tick(60);
    EXPECT_EQ(LivingUnits(Team(0)), before);
    EXPECT_EQ(Resource(Team(0), "oil"), oil);
}

/// Two people online on the Forest, each on a stage of its own: the i-th plays team i.
class DeployButtonsOnline : public testing_support::RelayRoomStages {
protected:
    void SetUp() override {
        for (int i = 0; i < 2; ++i) {
            stage::Stage& s = AddStage(shipped_arena::Options());
            s.Log().ClearSinks();
            shipped_arena::AddContent(s);
            game::BattleSettings settings;
            settings.arenaScene = shipped_arena::kScene;
            settings.gameType = core::GameTypeId::Multiplayer;
            settings.playerTypes = {PlayerTypeId::Human, PlayerTypeId::Human, PlayerTypeId::None,
                                    PlayerTypeId::None};
            settings.playerTeam = i;
            settings.startUnitCount = 1;
            battles.emplace_back(s).Load(settings);
        }
        for (int i = 0; i < 2; ++i)
            Join(static_cast<std::size_t>(i), "P" + std::to_string(i), "Battle", "Forest", 2);
        for (auto& battle : battles)
            battle.Create();
        TickUntil([&] { return battles[0].IsRunning() && battles[1].IsRunning(); }, 1500);
        TickUntil([&] { return Turns(0).GetActiveTeamId() == 0 && Turns(1).GetActiveTeamId() == 0; }, 1200);
        Tick(120);  // the opening camera move
    }
    void TearDown() override {
        for (auto& s : stages)
            EXPECT_TRUE(shipped_arena::UnexpectedErrors(*s).empty())
                << shipped_arena::Joined(shipped_arena::UnexpectedErrors(*s));
    }
    helpers::TurnControllerHelper& Turns(std::size_t i) {
        return *battles[i].Manager()->GetTurnControllerHelper();
    }
    stage::Stage& Client(std::size_t i) { return *stages[i]; }
    /// Drags on client i from the kind's button onto the deploy area of team `base`'s base.
    void DragOnto(std::size_t i, const std::string& kind, int base) {
        stage::Stage& s = Client(i);
        const std::array<float, 2> from = views_game::ScreenCentre(s, ButtonOf(s, kind)->Owner());
        const std::array<float, 2> to = views_game::ScreenPoint(s, NearBase(Turns(i), base));
        auto& input = s.Get<stage::Input>();
        input.Feed(stage::MouseMoveEvent{from});
        input.Feed(stage::MouseButtonEvent{0, true, from});
        Tick();
        for (int f = 1; f <= 20; ++f) {
            input.Feed(stage::MouseMoveEvent{
                {from[0] + (to[0] - from[0]) * f / 20, from[1] + (to[1] - from[1]) * f / 20}});
            Tick();
        }
        dragged = ButtonOf(s, kind)->GetController().IsDragging();
        input.Feed(stage::MouseButtonEvent{0, false, to});
        Tick();
    }
    int Price(std::size_t i, const std::string& kind, const std::string& resource) {
        return PriceOf(*battles[i].Manager(), kind, resource);
    }
    int LivingUnitsOf(std::size_t i, int team) { return LivingUnits(*Turns(i).GetTeam(team)); }

    std::deque<game::ConfiguredBattle> battles;
    /// Whether the last drag was under way just before its release.
    bool dragged = false;
};

TEST_F(DeployButtonsOnline, OnlyTheLocalPlayersTurnDeploysAndBothClientsSeeTheUnit) {
    core::ITeamHelper& mine = *Turns(1).GetTeam(1);
    mine.AddResourceDelta("oil", 20);
    mine.AddResourceDelta("provisions", 20);
    // Team 0's turn: the second player's bar is greyed out and a drag onto its base does nothing.
    EXPECT_FALSE(ButtonOf(Client(1), "Rifleman")->deployUnitButton->IsInteractable());
    const int before = LivingUnitsOf(1, 1);
    DragOnto(1, "Rifleman", 1);
    EXPECT_FALSE(dragged);
    Tick(60);
    EXPECT_EQ(LivingUnitsOf(1, 1), before);
    EXPECT_EQ(Resource(mine, "oil"), 20);
    EXPECT_EQ(Turns(1).GetActiveTeamId(), 0);
    // The first player passes; in its own turn the second player deploys.
    Turns(0).TurnComplete();
    Turns(0).NetworkNextTurn();
    TickUntil([&] { return Turns(1).GetActiveTeamId() == 1; });
    ASSERT_TRUE(ButtonOf(Client(1), "Rifleman")->deployUnitButton->IsInteractable());
    EXPECT_FALSE(ButtonOf(Client(0), "Rifleman")->deployUnitButton->IsInteractable())
        << "not the first player's turn";
    DragOnto(1, "Rifleman", 1);
    EXPECT_TRUE(dragged);
    EXPECT_EQ(Resource(mine, "oil"), 20 - Price(1, "Rifleman", "oil"));
    TickUntil([&] { return LivingUnitsOf(1, 1) == before + 1 && LivingUnitsOf(0, 1) == before + 1; }, 900);
}

}  // namespace
