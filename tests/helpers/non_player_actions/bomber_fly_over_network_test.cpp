// The bomber fly-over of the shipped Forest arena on two relay-joined stages: the
// master flies the V and drops the bombs, the other client follows its calls.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/destruction/i_destructible_helper.h"
#include "game/battle/configured_battle.h"
#include "helpers/games/shipped_arena.h"
#include "helpers/non_player_actions/bomber_fly_over_action.h"
#include "helpers/non_player_actions/fly_over_helper.h"
#include "helpers/projectiles/bomb_projectile.h"
#include "helpers/unit/unit_helper.h"
#include "services/rooms/network.h"
#include "services/rooms/network_view.h"
#include "stage/world/object.h"
#include "support/relay_room_stages.h"

namespace {

namespace core = varnholt::kestrane::core;
namespace helpers = varnholt::kestrane::core::stage_helpers;
using core::PlayerTypeId;

// Two stages stand in for two clients: index 0 is the master and index 1 the follower, and stages,
// battles, actions and arrivals share that index. SetUp leaves both fly-over countdowns running,
// so a test only has to tick until the formation shows up.
class BomberFlyOverNetworkTest : public testing_support::RelayRoomStages {
protected:
    void SetUp() override {
        for (int i = 0; i < 2; ++i) {
            stage::Stage& s = AddStage(shipped_arena::Options());
            // The sink added below, once the content is in, is then the one that counts arrivals.
            // It captures i by value because the loop variable is gone by the time messages come
            // in.
            s.Log().ClearSinks();
            shipped_arena::AddContent(s);
            s.Log().AddSink([this, i](const base::LogRecord& record) {
                if (record.message == "Fly to target complete.")
                    ++arrivals[i];
            });
        }
        for (int i = 0; i < 2; ++i) {
            game::BattleSettings settings;
            settings.arenaScene = shipped_arena::kScene;
            settings.gameType = core::GameTypeId::Multiplayer;
            settings.playerTypes = {PlayerTypeId::Human, PlayerTypeId::Human, PlayerTypeId::None,
                                    PlayerTypeId::None};
            // Apart from the side each client plays, the two battles get identical settings, the
            // seed included.
            settings.playerTeam = i;
            settings.startUnitCount = 3;
            settings.seed = 7;
            battles.emplace_back(*stages[static_cast<std::size_t>(i)]).Load(settings);
        }
        // Each phase covers both clients before the next begins: both battles are loaded, then
        // both join the room, then both create.
        for (int i = 0; i < 2; ++i)
            Join(static_cast<std::size_t>(i), "P" + std::to_string(i), "Battle", "Forest", 2);
        for (auto& battle : battles)
            battle.Create();
        TickUntil([&] { return battles[0].IsRunning() && battles[1].IsRunning(); }, 1500);
        for (auto& s : stages) {
            // The scenery flight also spawns units named Bomber and drops bombs, which would spoil
            // the counts below.
            s->FindObjectOfType<helpers::FlyOverHelper>()->Owner().SetActive(false);
            auto* action = s->FindObjectOfType<helpers::BomberFlyOverAction>();
            // A run starts once the remaining time falls to targetTime, so about 14 - 10 = 4
            // seconds after StartAction.
            action->timeInterval = 14;
            action->targetTime = 10;
            action->StartAction(nullptr);
            actions.push_back(action);
        }
    }
    // Counts by unit name on one stage; a whole formation gives 3, the lead and two wingmen.
    int Bombers(std::size_t i) {
        int count = 0;
        for (auto* unit : stages[i]->FindObjectsOfType<helpers::UnitHelper>())
            count += unit->GetName() == "Bomber" ? 1 : 0;
        return count;
    }
    services::NetworkView& View(std::size_t i) {
        return *actions[i]->Owner().GetComponent<services::NetworkView>();
    }

    // A deque keeps earlier battles in place as further ones are appended.
    std::deque<game::ConfiguredBattle> battles;
    std::vector<helpers::BomberFlyOverAction*> actions;
    int arrivals[2] = {0, 0};
};

TEST_F(BomberFlyOverNetworkTest, TheMasterFliesTheVAndTheOtherClientFollowsItToTheEnd) {
    helpers::BomberFlyOverAction& master = *actions[0];
    helpers::BomberFlyOverAction& other = *actions[1];
    // Waits on the follower because its formation comes from the master's calls, so the master's
    // own is in place by then.
    TickUntil([&] { return other.GetFormationController() && other.GetSubUnits().size() == 2; }, 60 * 6);
    ASSERT_TRUE(master.GetLeadUnit() && other.GetLeadUnit());
    // Each stage holds its own unit objects, so only network ids can be compared across them. The
    // wingmen must match slot by slot, not just as a set.
    EXPECT_EQ(other.GetLeadUnit()->GetNetworkId(), master.GetLeadUnit()->GetNetworkId());
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_EQ(other.GetSubUnits()[i]->GetNetworkId(), master.GetSubUnits()[i]->GetNetworkId());
    EXPECT_EQ(Bombers(0), 3);
    EXPECT_EQ(Bombers(1), 3);
    ASSERT_TRUE(other.GetCurrentTarget());
    // The target is held through another interface; the cast gives null if it has no network
    // identity, which the assertion below catches.
    auto* target = dynamic_cast<core::INetworkEntityHelper*>(master.GetCurrentTarget().Get());
    auto* mirrored = dynamic_cast<core::INetworkEntityHelper*>(other.GetCurrentTarget().Get());
    ASSERT_TRUE(target && mirrored);
    EXPECT_EQ(mirrored->GetNetworkId(), target->GetNetworkId());

    // Both fly the lead over the target; only the master drops, the other sees the bombs.
    const stage::Vec3 aim = stage::ToVec3(master.GetCurrentTarget()->GetTargetPointXYZ());
    stage::Vec3 arrived[2];
    bool otherSawBomb = false;
    TickUntil(
        [&] {
            // Positions are overwritten until that stage logs its arrival, so the last one kept is
            // from about the moment of arrival. The 1.5 tolerance below leaves room for a frame of
            // travel.
            for (std::size_t i = 0; i < 2; ++i)
                if (arrivals[i] == 0 && actions[i]->GetLeadUnit())
                    arrived[i] = actions[i]->GetLeadUnit()->GetTransform().Position();
            // Latched, because a bomb may burst before the other conditions hold.
            otherSawBomb = otherSawBomb || !stages[1]->FindObjectsOfType<helpers::BombProjectile>().empty();
            return arrivals[0] > 0 && arrivals[1] > 0 && otherSawBomb;
        },
        60 * 12);
    for (const stage::Vec3& at : arrived)
        EXPECT_LT(std::hypot(at.x - aim.x, at.z - aim.z), 1.5f);
    TickUntil([&] { return !master.IsFlyOverRunning() && !other.IsFlyOverRunning(); }, 60 * 30);
    // Gives the removals time to take effect, yet is far shorter than the 4 seconds before another
    // run could bring new bombers.
    Tick(10);
    EXPECT_EQ(Bombers(0), 0);
    EXPECT_EQ(Bombers(1), 0);
    EXPECT_TRUE(stages[1]->FindObjectsOfType<helpers::BombProjectile>().empty());
    for (auto& s : stages)
        EXPECT_EQ(s->Log().ErrorCount(), 0u) << shipped_arena::Joined(s->Log().Errors());
}

// Sends three bad calls by hand. Each goes to Others, so its error is logged on the receiving
// stage: one on the master, two on the follower.
TEST_F(BomberFlyOverNetworkTest, CallsNotFromTheMasterOrNamingNoBomberAreDropped) {
    TickUntil([&] { return actions[1]->GetSubUnits().size() == 2; }, 60 * 6);
    // A real lead id lets the third call get past the lookup that stops 987654, so that it fails
    // on its wingman count alone.
    const int lead = actions[0]->GetLeadUnit()->GetNetworkId();
    View(1).Rpc("RpcEndFlyOver", services::RpcTarget::Others);
    View(0).Rpc("RpcInitFormation", services::RpcTarget::Others, 987654, std::vector<int>{});
    View(0).Rpc("RpcInitFormation", services::RpcTarget::Others, lead, std::vector<int>{lead, lead, lead});
    Tick(5);
    // Neither side's state may change: the master's run goes on and the follower keeps its two
    // wingmen.
    EXPECT_TRUE(actions[0]->IsFlyOverRunning());
    EXPECT_EQ(actions[1]->GetSubUnits().size(), 2u);
    ASSERT_EQ(stages[0]->Log().Errors().size(), 1u);
    EXPECT_NE(stages[0]->Log().Errors()[0].find("RpcEndFlyOver did not come from the master client"),
              std::string::npos);
    // The size is asserted first because the entries are indexed next; they stand in the order the
    // calls were sent.
    ASSERT_EQ(stages[1]->Log().Errors().size(), 2u) << shipped_arena::Joined(stages[1]->Log().Errors());
    EXPECT_NE(stages[1]->Log().Errors()[0].find("RpcInitFormation names 987654"), std::string::npos);
    EXPECT_NE(stages[1]->Log().Errors()[1].find("RpcInitFormation with 3 wingmen"), std::string::npos);
}

}  // namespace
