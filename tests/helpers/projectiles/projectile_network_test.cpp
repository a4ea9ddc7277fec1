// Networked projectiles between two clients of one room: the owner's shot is seen on
// the other client, only the owner decides what it hits, and bad calls are dropped.

#include <gtest/gtest.h>

#include <deque>

#include "helpers/projectiles/projectile_kinds.h"
#include "helpers/unit/unit_arena.h"
#include "services/rooms/network.h"
#include "services/rooms/network_view.h"
#include "stage/physics/collider.h"
#include "stage/world/content.h"
#include "support/relay_stages.h"

namespace varnholt::kestrane::core::stage_helpers {
namespace {

class ProjectileNetworkTest : public ::testing_support::RelayStages {
protected:
    static constexpr float kDamage = 40;
    static constexpr float kRange = 30;

    struct Client {
        ::stage::Stage* stage = nullptr;
        services::Network* net = nullptr;
        UnitHelper* rifleman = nullptr;
    };

    ProjectileNetworkTest() {
        for (const char* name : {"Ann", "Bo"}) {
            Client& c = clients.emplace_back();
            c.stage = &AddStage();
            c.stage->Log().ClearSinks();
            c.stage->GetContent().SetRoot(std::string(KESTRANE_SOURCE_DIR) + "/content");
            testing_support::BuildArena(*c.stage);
            c.stage->CreateObject("Config").AddComponent<testing_support::TestGameConfig>().gameType =
                GameTypeId::Multiplayer;
            c.rifleman = &testing_support::MakeTemplate(*c.stage, "Rifleman");
            c.net = &Join(clients.size() - 1, name);
        }
        Tick(2);
        shooter = &UnitHelper::CreateNetworkUnit(*clients[0].rifleman, {10, 0, 5});
        target = &UnitHelper::CreateNetworkUnit(*clients[0].rifleman, {10, 0, 15});
        Tick(3);
        for (std::size_t i = 0; i < clients.size(); ++i) {
            // The sweep needs something to meet; the figures carry no collider of their own.
            Twin<UnitHelper>(i, target->GetNetworkId())
                ->Owner()
                .AddComponent<::stage::BoxCollider>()
                .SetSize({1, 3, 1});
        }
    }

    ::stage::Stage& StageOf(std::size_t i) { return *clients[i].stage; }
    template <class T>
    T* Twin(std::size_t i, int viewId) {
        services::NetworkView* view = clients[i].net->FindView(viewId);
        return view ? view->GetComponent<T>() : nullptr;
    }
    float DamageTaken(std::size_t i) {
        return Twin<UnitHelper>(i, target->GetNetworkId())
            ->Owner()
            .GetComponent<testing_support::TestUnitDestruct>()
            ->damageTaken;
    }
    BulletProjectileHelper& FireBullet() {
        auto& bullet = dynamic_cast<BulletProjectileHelper&>(ProjectileHelper::NetworkInstantiate(
            *clients[0].stage, "projectiles/Network Bullet", shooter->GetProjectileOrigin()));
        ProjectileHelper::Init(bullet, base::Ref<IUnitHelper>(static_cast<IUnitHelper*>(shooter)),
                               base::Ref<ITargetableHelper>(static_cast<ITargetableHelper*>(target)));
        // The rifleman template carries no combat kit: the shot is given its damage here.
        bullet.GetDamageController().Init(bullet.GetPosition(), kDamage, kRange);
        return bullet;
    }

    std::deque<Client> clients;
    UnitHelper* shooter = nullptr;
    UnitHelper* target = nullptr;
};

TEST_F(ProjectileNetworkTest, ABulletFiredByTheOwnerIsSeenOnTheOtherClientAndHurtsItsTargetOnce) {
    BulletProjectileHelper& bullet = FireBullet();
    const int id = bullet.GetNetworkId();
    Tick(2);
    auto* copy = Twin<BulletProjectileHelper>(1, id);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->IsMine());
    EXPECT_NE(copy->GetAttacker().Get(), nullptr);  // its start arrived
    EXPECT_NEAR(copy->GetLaunchVelocity()[2], bullet.GetLaunchVelocity()[2], 1e-3f);
    // Were the copy to sweep, it would hurt the target's copy with this.
    copy->GetDamageController().Init(copy->GetPosition(), kDamage, kRange);
    Tick(3);
    EXPECT_GT(bullet.GetMoveDistance(), 0.0f);
    EXPECT_EQ(copy->GetMoveDistance(), 0.0f);                          // only the owner looks for hits
    EXPECT_GT(copy->GetPosition()[2], shooter->GetPosition()[2] + 1);  // but the copy flies along

    TickUntil([&] { return !clients[0].net->FindView(id) && !clients[1].net->FindView(id); });
    EXPECT_GT(DamageTaken(0), 0.0f);
    EXPECT_EQ(DamageTaken(1), 0.0f);
    EXPECT_EQ(StageOf(0).Log().ErrorCount(), 0u) << testing_support::ErrorsText(StageOf(0));
    EXPECT_EQ(StageOf(1).Log().ErrorCount(), 0u) << testing_support::ErrorsText(StageOf(1));
}

TEST_F(ProjectileNetworkTest, CallsFromPlayersWhoDoNotOwnTheShotOrWithSenselessArgumentsAreDropped) {
    BulletProjectileHelper& bullet = FireBullet();
    const int id = bullet.GetNetworkId();
    Tick(2);
    services::NetworkView* theirView = clients[1].net->FindView(id);
    services::NetworkView* myView = clients[0].net->FindView(id);
    ASSERT_NE(theirView, nullptr);
    auto* copy = theirView->GetComponent<BulletProjectileHelper>();
    const float rangeBefore = copy->GetDamageController().maxRange;

    // Bo does not own the shot: he may not move it.
    theirView->Rpc("RpcSetPosition", services::RpcTarget::Others, std::array<float, 3>{0, 50, 0});
    // The owner's own calls are checked too: no negative damage, no unknown attacker.
    myView->Rpc("RpcInit", services::RpcTarget::Others, std::array<float, 3>{0, 0, 0}, -5.0f, 30.0f,
                shooter->GetNetworkId());
    myView->Rpc("RpcInit", services::RpcTarget::Others, std::array<float, 3>{0, 0, 0}, 5.0f, 30.0f, 4242);
    Tick(2);
    EXPECT_LT(bullet.GetPosition()[1], 10.0f);
    EXPECT_EQ(copy->GetDamageController().maxRange, rangeBefore);
    EXPECT_EQ(StageOf(0).Log().ErrorCount(), 1u) << testing_support::ErrorsText(StageOf(0));
    EXPECT_EQ(StageOf(1).Log().ErrorCount(), 2u) << testing_support::ErrorsText(StageOf(1));
}

}  // namespace
}  // namespace varnholt::kestrane::core::stage_helpers
