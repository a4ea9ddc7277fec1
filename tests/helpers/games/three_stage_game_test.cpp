#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/destruction/i_unit_destruct_helper.h"
#include "core/validation/validator.h"
#include "game/battle/configured_battle.h"
#include "games_arena.h"
#include "helpers/arenas/arena_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/teams/team_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "helpers/user_data/memory_profile.h"
#include "services/rooms/network.h"
#include "support/relay_room_stages.h"
#include "support/scripted_commander.h"

namespace {

namespace core = varnholt::kestrane::core;
namespace helpers = varnholt::kestrane::core::stage_helpers;
using core::PlayerTypeId;

constexpr const char* kArena = "games_yard";
constexpr int kPlayers = 3;

/// What one client believes of the game after a turn.
struct Picture {
    int activeTeam = -1;
    std::vector<int> owners;           // by base id
    std::map<int, float> livingUnits;  // network id -> health
    bool operator==(const Picture&) const = default;
};

std::string Describe(const Picture& p) {
    std::string text = "active " + std::to_string(p.activeTeam) + ", owners";
    for (int owner : p.owners)
        text += " " + std::to_string(owner);
    text += ", units";
    for (const auto& [id, health] : p.livingUnits)
        text += " " + std::to_string(id) + ":" + std::to_string(health);
    return text;
}

/// Three players in one room of the relay, each on its own stage with its own seat
/// (team i for the i-th player), playing one networked game.
class ThreeStageGame : public testing_support::RelayRoomStages {
protected:
    void SetUp() override {
        for (int i = 0; i < kPlayers; ++i) {
            stage::Stage& s = AddStage(games_arena::Options());
            s.Log().ClearSinks();
            games_arena::AddContent(s, kArena, kPlayers, true);
            varnholt::kestrane::core::stage_helpers::AddProfileKeptInMemory(s);
            games_arena::BakeNavigation(s);
        }
        for (int i = 0; i < kPlayers; ++i) {
            game::BattleSettings settings;
            settings.arenaScene = kArena;
            settings.gameType = core::GameTypeId::Multiplayer;
            settings.playerTypes = {PlayerTypeId::Human, PlayerTypeId::Human, PlayerTypeId::Human,
                                    PlayerTypeId::None};
            settings.playerTeam = i;
            settings.seed = 11;
            battles.emplace_back(*stages[static_cast<std::size_t>(i)]).Load(settings);
        }
        // The players meet in the room once their game managers are there, as after the
        // set-up screen; each takes the seat of its join order.
        for (int i = 0; i < kPlayers; ++i)
            Join(static_cast<std::size_t>(i), "P" + std::to_string(i), "Battle", "Yard", 4);
        // The teams and the turn order come with the scenes, networked as they are.
        for (auto& s : stages) {
            ASSERT_TRUE(wire::IsSceneView(s->FindObjectOfType<helpers::TurnControllerHelper>(true)
                                              ->GetComponent<services::NetworkView>()
                                              ->ViewId()));
            for (auto* team : s->FindObjectsOfType<helpers::TeamHelper>(true))
                ASSERT_TRUE(wire::IsSceneView(team->GetNetworkId())) << team->Owner().Path();
        }
        for (auto& battle : battles)
            battle.Create();
        TickUntil(
            [&] {
                for (auto& battle : battles)
                    if (!battle.IsRunning())
                        return false;
                return true;
            },
            1200);
        for (std::size_t i = 0; i < stages.size(); ++i) {
            auto* templates =
                stages[i]->FindObjectOfType<helpers::ArenaHelper>(true)->Owner().FindChild("Templates");
            commanders.emplace_back(
                *stages[i], 100 + i,
                std::vector<testing_support::ScriptedCommander::Deployable>{
                    {templates->FindChild("Game Gunner")->GetComponent<helpers::UnitHelper>(), 0},
                    {templates->FindChild("Game Paratrooper")->GetComponent<helpers::UnitHelper>(), 10}},
                0.5f);
            turnEnds.push_back(0);
            Turns(i).OnTurnEnd().Add([this, i](const core::TurnEventArgs&) { ++turnEnds[i]; });
        }
    }

    helpers::TurnControllerHelper& Turns(std::size_t i) {
        return *battles[i].Manager()->GetTurnControllerHelper();
    }
    bool Running() {
        for (auto& battle : battles)
            if (!battle.IsRunning())
                return false;
        return true;
    }

    Picture PictureOf(std::size_t i) {
        Picture p;
        p.activeTeam = Turns(i).GetActiveTeamId();
        for (const auto& base : Turns(i).GetBasesAll()) {
            const auto id = static_cast<std::size_t>(base->GetTeamBaseId());
            if (p.owners.size() <= id)
                p.owners.resize(id + 1, -2);
            p.owners[id] = base->GetOwner();
        }
        for (auto* unit : stages[i]->FindObjectsOfType<helpers::UnitHelper>())
            if (core::Validator::ValidateUnit(unit))
                p.livingUnits[unit->GetNetworkId()] = unit->GetDestructHelper()->GetHealth();
        return p;
    }
    /// Once a player's team is out its game is over there and it leaves the room, whose
    /// objects go with it; the players still in the room see the game alike.
    bool Agree() {
        std::optional<Picture> first;
        for (std::size_t i = 0; i < stages.size(); ++i) {
            if (!stages[i]->Get<services::Network>().InRoom())
                continue;
            const Picture p = PictureOf(i);
            if (!first)
                first = p;
            else if (!(p == *first))
                return false;
        }
        return true;
    }

    std::deque<game::ConfiguredBattle> battles;
    std::deque<testing_support::ScriptedCommander> commanders;
    std::vector<int> turnEnds;
};

TEST_F(ThreeStageGame, EveryStageAgreesAfterEachTurnOnTheActiveTeamOwnersHealthAndLivingUnits) {
    ASSERT_TRUE(Agree()) << Describe(PictureOf(0)) << " / " << Describe(PictureOf(1));
    ASSERT_EQ(PictureOf(0).activeTeam, 0);
    ASSERT_EQ(PictureOf(0).owners, (std::vector<int>{0, 1, 2, -1}));
    int turns = 0;
    for (; turns < 36 && Running(); ++turns) {
        const int active = Turns(0).GetActiveTeamId();
        ASSERT_GE(active, 0);
        const std::vector<int> before = turnEnds;
        // The player of the active team orders; the others follow over the relay.
        commanders[static_cast<std::size_t>(active)].Command();
        TickUntil(
            [&] {
                for (std::size_t i = 0; i < stages.size(); ++i)
                    if (turnEnds[i] == before[i] && battles[i].IsRunning())
                        return false;
                return true;
            },
            60 * 60);
        // The last words of the turn (damage, healing, owners) may still be on the way.
        for (int frame = 0; frame < 30 && !Agree(); ++frame)
            Tick();
        ASSERT_TRUE(Agree()) << "after turn " << turns << ": " << Describe(PictureOf(0)) << " / "
                             << Describe(PictureOf(1)) << " / " << Describe(PictureOf(2)) << "\n"
                             << core::testing_support::ErrorsText(*stages[0]);
    }
    int moves = 0, attacks = 0, drops = 0, parachutes = 0;
    for (const auto& commander : commanders) {
        moves += commander.Counts().moves;
        attacks += commander.Counts().attacks;
        drops += commander.Counts().drops;
        parachutes += commander.Counts().parachutes;
    }
    EXPECT_GT(moves, 0);
    EXPECT_GT(attacks, 0);
    EXPECT_GT(drops, 0);
    EXPECT_GT(parachutes, 0);
    for (auto& s : stages)
        EXPECT_EQ(s->Log().ErrorCount(), 0u) << core::testing_support::ErrorsText(*s);
}

}  // namespace
