// The shipped twins on two stages joined by the relay: each player's unit shows its
// team's colours on the other stage, one attack with a real weapon agrees on both, and
// colour calls that do not come from the unit's owner, or name no team, are refused.

#include <gtest/gtest.h>

#include <memory>

#include "helpers/combat/unit_combat_helper.h"
#include "helpers/views/unit_view_helper.h"
#include "stage/render/mesh_model.h"
#include "stage/render/mesh_renderer.h"
#include "support/relay_clients.h"
#include "units_arena.h"

namespace varnholt::kestrane::core::stage_helpers {
namespace {

class UnitsNetworkTest : public testing::Test {
protected:
    static std::unique_ptr<::stage::Stage> MakeStage() {
        auto stage = std::make_unique<::stage::Stage>(
            ::stage::StageOptions{.contentRoot = testing_support::BakedContent()});
        stage->Log().ClearSinks();
        testing_support::BuildUnitsField(*stage).gameType = GameTypeId::Multiplayer;
        return stage;
    }

    void Tick(int frames = 1) { room.Tick(frames); }
    void TickUntil(const std::function<bool()>& condition) { room.TickUntil(condition); }
    template <class T>
    T* On(std::size_t client, int viewId) {
        return room.On<T>(client, viewId);
    }
    /// A unit of the kind for `client`'s player, on team `team`, facing +z or -z.
    int Deploy(std::size_t client, const std::string& kind, int team, ::stage::Vec3 at, float facing) {
        ::stage::Object& prototype = room.StageOf(client).Instantiate("units/" + kind);
        prototype.SetActive(false);
        UnitHelper& unit = UnitHelper::CreateNetworkUnit(*prototype.GetComponent<UnitHelper>(), nullptr, team,
                                                         0, at - ::stage::Vec3(0, 0, facing), at);
        return unit.GetNetworkId();
    }
    bool PaintedFor(std::size_t client, int viewId, int team) {
        auto* unit = On<UnitHelper>(client, viewId);
        auto* view = unit ? dynamic_cast<UnitViewHelper*>(unit->GetUnitViewHelper().Get()) : nullptr;
        if (!view)
            return false;
        auto* figure = view->Owner().FindChild("Figure")->GetComponent<::stage::MeshModel>();
        const auto material = testing_support::TeamMaterial(room.StageOf(client), team);
        const ::stage::MeshRenderer* near = figure->LevelRenderer(0);
        for (std::size_t i = 0; near && i < near->MaterialCount(); ++i)
            if (near->SharedMaterial(i) == material)
                return true;
        return false;
    }
    std::string Errors(std::size_t client) { return testing_support::ErrorsText(room.StageOf(client)); }
    std::size_t ErrorCount(std::size_t client) { return room.StageOf(client).Log().Errors().size(); }

    ::testing_support::RelayClients room{{"Ann", "Bo"}, &MakeStage};
};

TEST_F(UnitsNetworkTest, TeamColoursReachTheOtherStageAndAnAttackAgreesOnBoth) {
    const int rocketman = Deploy(0, "Rocketman", 0, {0, 0, -6}, 1);
    const int gunner = Deploy(1, "Gunner", 1, {0, 0, 6}, -1);
    TickUntil([&] { return On<UnitHelper>(1, rocketman) && On<UnitHelper>(0, gunner); });
    Tick(2);
    for (std::size_t client = 0; client < 2; ++client) {
        EXPECT_TRUE(PaintedFor(client, rocketman, 0)) << client;
        EXPECT_TRUE(PaintedFor(client, gunner, 1)) << client;
        EXPECT_EQ(On<UnitHelper>(client, rocketman)->Owner().Name(), "Network Rocketman");
    }

    // Ann's rocketman fires its two rockets at Bo's gunner; both stages run the attack
    // and only Ann's flies the rockets.
    auto* mine = On<UnitCombatHelper>(0, rocketman);
    auto* theirs = On<UnitCombatHelper>(1, rocketman);
    mine->SetTarget(base::Ref<ITargetableHelper>(On<UnitHelper>(0, gunner)));
    TickUntil([&] { return theirs->GetCurrentTarget().Get() == On<UnitHelper>(1, gunner); });
    bool mineDone = false, theirsDone = false;
    mine->HandleStartAttack(mine->GetCurrentTarget(), 0, [&] { mineDone = true; });
    theirs->HandleStartAttack(theirs->GetCurrentTarget(), 0, [&] { theirsDone = true; });
    TickUntil([&] { return mineDone && theirsDone; });
    Tick(10);
    const float health = On<UnitHelper>(0, gunner)->GetDestructHelper()->GetHealth();
    EXPECT_LT(health, 100);
    EXPECT_FLOAT_EQ(On<UnitHelper>(1, gunner)->GetDestructHelper()->GetHealth(), health);
    EXPECT_EQ(Errors(0), "");
    EXPECT_EQ(Errors(1), "");
}

TEST_F(UnitsNetworkTest, ColourCallsFromAnotherPlayerOrForNoTeamAreDropped) {
    const int rifleman = Deploy(0, "Rifleman", 0, {0, 0, 0}, 1);
    TickUntil([&] { return On<UnitHelper>(1, rifleman) != nullptr; });
    Tick(2);
    // Bo does not act for Ann's rifleman; Ann names a team that is no slot.
    On<UnitHelper>(1, rifleman)
        ->GetLanyardView()
        ->Rpc("RpcUpdateUnitMaterial", services::RpcTarget::OthersBuffered, 2);
    On<UnitHelper>(1, rifleman)
        ->GetLanyardView()
        ->Rpc("RpcUpdateGhostMaterial", services::RpcTarget::OthersBuffered, 2);
    On<UnitHelper>(0, rifleman)
        ->GetLanyardView()
        ->Rpc("RpcUpdateUnitMaterial", services::RpcTarget::OthersBuffered, 9);
    Tick(4);
    EXPECT_TRUE(PaintedFor(0, rifleman, 0));
    EXPECT_TRUE(PaintedFor(1, rifleman, 0));
    EXPECT_EQ(ErrorCount(0), 2u) << Errors(0);
    EXPECT_EQ(ErrorCount(1), 1u) << Errors(1);
}

}  // namespace
}  // namespace varnholt::kestrane::core::stage_helpers
