// Every projectile kind but the bullet between two clients of one room: the owner fires,
// the other client sees the shot fly and its explosion or burn, the damage is dealt
// once, on the owner's side, and calls that are not the owner's or make no sense are
// logged and dropped.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "helpers/effects/aoe_effect_helper.h"
#include "helpers/effects/detonation_effect_helper.h"
#include "helpers/projectiles/flame_burst_helper.h"
#include "helpers/projectiles/projectile_kinds.h"
#include "helpers/unit/unit_arena.h"
#include "services/rooms/network.h"
#include "services/rooms/network_view.h"
#include "stage/audio/audio.h"
#include "stage/audio/audio_clip.h"
#include "stage/physics/collider.h"
#include "stage/render/particle_system.h"
#include "stage/world/content.h"
#include "support/battle_fakes.h"
#include "support/profile_fakes.h"
#include "support/relay_stages.h"

namespace varnholt::kestrane::core::stage_helpers {
namespace {

/// The gunner's weapon, as far as the projectiles read it.
class KindsCombat : public profile_fakes::CombatStubOf<::stage::Component> {
public:
    static constexpr float kDamage = 40;
    static constexpr float kRange = 12;
    static void Describe(::stage::Schema<KindsCombat>& /*schema*/) {}
    float GetDamage() override { return kDamage; }
    float GetRange() override { return kRange; }
};
const bool registeredCombat = ::stage::RegisterComponent<KindsCombat>("KindsCombat");

/// What sets one kind apart on the wire.
struct Kind {
    const char* name;      // the local template's name
    bool flies;            // the flame burst stands where it is lit
    const char* initCall;  // the remote initialisation
    /// The initialisation's arguments for a damage and an attacker's view id.
    std::function<std::vector<base::Value>(float damage, int attacker)> init;
    bool namesAttacker;  // the shell's initialisation names none
    const char* effectCall;
};

std::ostream& operator<<(std::ostream& out, const Kind& kind) {
    return out << kind.name;
}

const Kind kKinds[] = {
    {"Grenade", true, "Init",
     [](float d, int a) {
         return std::vector<base::Value>{d, 2.5f, a};
     },
     true, "RpcStartDetonationEffects"},
    {"Rocket", true, "Init",
     [](float d, int a) {
         return std::vector<base::Value>{d, a};
     },
     true, "RpcStartDetinationEffects"},
    {"AntiAircraftShell", true, "Init",
     [](float d, int) {
         return std::vector<base::Value>{d, 1.0f};
     },
     false, "RpcStartDetonationEffects"},
    {"FlameBurst", false, "RpcInit",
     [](float d, int a) {
         return std::vector<base::Value>{base::Vec3Value{10, 1, 6}, d, 12.0f, a};
     },
     true, "RpcStartAoE"},
};

class ProjectileKindsNetworkTest : public ::testing_support::RelayStages,
                                   public testing::WithParamInterface<Kind> {
protected:
    struct Client {
        ::stage::Stage* stage = nullptr;
        services::Network* net = nullptr;
        UnitHelper* gunner = nullptr;
        testing::NiceMock<battle_fakes::MockTeamsHelper> teams;
        /// The explosions and burns seen, each once.
        std::vector<base::Ref<::stage::Object>> effects;
        std::vector<::stage::Vec3> effectPlaces;
    };

    ProjectileKindsNetworkTest() {
        for (const char* name : {"Ann", "Bo"}) {
            Client& c = clients.emplace_back();
            c.stage = &AddStage();
            c.stage->Log().ClearSinks();
            c.stage->GetContent().SetRoot(std::string(KESTRANE_SOURCE_DIR) + "/content");
            testing_support::BuildArena(*c.stage);
            // A rifleman who carries a weapon and fires from his shoulder, toward +z.
            c.stage->GetContent().AddText("templates/units/Gunner.json", R"({"extends": "units/Rifleman",
                "object": {"name": "Gunner", "components": [
                    {"type": "UnitHelper", "fields": {"projectileOrigin": "Origin"}}, {"type": "KindsCombat"}],
                  "children": [{"name": "Origin", "position": [0, 1, 0.3]}]}})");
            c.stage->GetContent().AddText("templates/units/Network Gunner.json",
                                          R"({"extends": "units/Gunner", "object": {
                "name": "Network Gunner", "components": [{"type": "NetworkView"}]}})");
            // The bangs are baked from their recipes at build time; silence stands in.
            for (const char* clip : {"grenade", "impact"})
                c.stage->Get<::stage::Audio>().AddClip(
                    clip, ::stage::AudioClip(clip, 22050, 1, std::vector<std::int16_t>(2205)));
            c.stage->CreateObject("Config").AddComponent<testing_support::TestGameConfig>().gameType =
                GameTypeId::Multiplayer;
            c.gunner = &testing_support::MakeTemplate(*c.stage, "Gunner");
            c.net = &Join(clients.size() - 1, name);
        }
        Tick(2);
        shooter = &UnitHelper::CreateNetworkUnit(*clients[0].gunner, {10, 0, 5});
        target = &UnitHelper::CreateNetworkUnit(*clients[0].gunner, {10, 0, 15});
        plane = &UnitHelper::CreateNetworkUnit(*clients[0].gunner, {-10, 0, -10});
        Tick(3);
        for (std::size_t i = 0; i < clients.size(); ++i) {
            // A unit's one collider, on its root, as the unit templates have it: the
            // rocket's sweep meets the target's, and the shots start inside the shooter's.
            for (UnitHelper* unit : {shooter, target})
                Unit(i, *unit).Owner().AddComponent<::stage::BoxCollider>().SetSize({1, 3, 1});
            std::vector<base::Ref<IUnitHelper>> all;
            for (UnitHelper* unit : {shooter, target, plane})
                all.emplace_back(static_cast<IUnitHelper*>(&Unit(i, *unit)));
            ON_CALL(clients[i].teams, GetUnitsAll()).WillByDefault(testing::Return(all));
        }
    }

    // The stages go before the clients' team doubles that their objects hold.
    ~ProjectileKindsNetworkTest() override { stages.clear(); }

    void AfterFrame() override {
        for (Client& c : clients)
            NoteEffects(c);
    }
    void NoteEffects(Client& c) {
        auto note = [&c](::stage::Object& object) {
            for (const auto& seen : c.effects)
                if (seen.Get() == &object)
                    return;
            c.effects.emplace_back(object);
            c.effectPlaces.push_back(object.GetTransform().Position());
        };
        for (auto* explosion : c.stage->FindObjectsOfType<DetonationEffectHelper>())
            note(explosion->Owner());
        for (auto* burn : c.stage->FindObjectsOfType<AoEEffectHelper>())
            note(burn->Owner());
    }

    /// The unit's copy on client i.
    UnitHelper& Unit(std::size_t i, UnitHelper& unit) {
        return *clients[i].net->FindView(unit.GetNetworkId())->GetComponent<UnitHelper>();
    }
    float DamageTaken(std::size_t i, UnitHelper& unit) {
        return Unit(i, unit).Owner().GetComponent<testing_support::TestUnitDestruct>()->damageTaken;
    }
    static AreaOfEffectDamageController& AreaModel(ProjectileHelper& projectile) {
        if (auto* burst = dynamic_cast<AoEProjectileHelper*>(&projectile))
            return burst->GetDamageController();
        return dynamic_cast<BurstingProjectileHelper&>(projectile).GetDamageController();
    }
    ProjectileHelper* Copy(int viewId) {
        services::NetworkView* view = clients[1].net->FindView(viewId);
        return view ? view->GetComponent<ProjectileHelper>() : nullptr;
    }

    /// Ann's gunner fires the kind at the target; the copy on Bo's client is made and
    /// handed Bo's units, so that it would hurt them were it to burst or burn itself.
    ProjectileHelper& Fire() {
        ProjectileHelper& shot = ProjectileHelper::NetworkInstantiate(
            *clients[0].stage, std::string("projectiles/Network ") + GetParam().name,
            shooter->GetProjectileOrigin());
        AreaModel(shot).SetTeamsHelper(clients[0].teams);
        ProjectileHelper::Init(shot, base::Ref<IUnitHelper>(static_cast<IUnitHelper*>(shooter)),
                               base::Ref<ITargetableHelper>(static_cast<ITargetableHelper*>(target)));
        Tick(2);
        ProjectileHelper* copy = Copy(shot.GetNetworkId());
        EXPECT_NE(copy, nullptr);
        if (copy)
            AreaModel(*copy).SetTeamsHelper(clients[1].teams);
        return shot;
    }

    std::deque<Client> clients;
    UnitHelper* shooter = nullptr;
    UnitHelper* target = nullptr;
    /// Flies along with an anti-aircraft shell, which bursts on its fuse far from the target.
    UnitHelper* plane = nullptr;
};

TEST_P(ProjectileKindsNetworkTest, TheOwnersShotIsSeenFlyingAndEndingOnTheOtherClientAndHurtsOnce) {
    const Kind& kind = GetParam();
    const bool shell = std::string(kind.name) == "AntiAircraftShell";
    ProjectileHelper& shot = Fire();
    const int id = shot.GetNetworkId();
    ProjectileHelper* copy = Copy(id);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->IsMine());
    EXPECT_EQ(copy->GetAttacker().Get(),
              kind.namesAttacker ? static_cast<IUnitHelper*>(&Unit(1, *shooter)) : nullptr);
    const Vector3 start = copy->GetPosition();
    float furthest = 0;  // how far the copy got from where it started
    bool flameShown = false;
    while (clients[0].net->FindView(id) || clients[1].net->FindView(id)) {
        if (shell && clients[0].net->FindView(id)) {
            const Vector3 at = shot.GetPosition();
            Unit(0, *plane).GetTransform().SetPosition({at[0], at[1] - 0.5f, at[2]});
            if (Copy(id)) {
                const Vector3 there = Copy(id)->GetPosition();
                Unit(1, *plane).GetTransform().SetPosition({there[0], there[1] - 0.5f, there[2]});
            }
        }
        if ((copy = Copy(id))) {
            const Vector3 at = copy->GetPosition();
            furthest = std::max(furthest, std::hypot(at[0] - start[0], at[1] - start[1], at[2] - start[2]));
            auto* flame = copy->GetComponentInChildren<::stage::ParticleSystem>();
            flameShown = flameShown || (flame && flame->IsAlive());
        }
        Tick();
        ASSERT_LT(clients[0].stage->GetClock().Time(), 60.0f) << "the shot never ended";
    }
    if (kind.flies)
        EXPECT_GT(furthest, 3.0f) << "the copy flies along";
    else
        EXPECT_TRUE(flameShown) << "the copy shows its flame";
    Tick(300);  // every explosion and burn has played out

    // One explosion, or one burn on the target, on each client, in the same place.
    ASSERT_EQ(clients[0].effects.size(), 1u);
    ASSERT_EQ(clients[1].effects.size(), 1u);
    EXPECT_LT(glm::distance(clients[0].effectPlaces[0], clients[1].effectPlaces[0]), 0.05f);
    UnitHelper& victim = shell ? *plane : *target;
    EXPECT_GT(DamageTaken(0, victim), 0.0f);
    for (UnitHelper* unit : {shooter, target, plane})
        EXPECT_EQ(DamageTaken(1, *unit), 0.0f) << unit->Owner().Name() << ": the copy hurts no one";
    EXPECT_EQ(clients[0].stage->Log().ErrorCount(), 0u) << testing_support::ErrorsText(*clients[0].stage);
    EXPECT_EQ(clients[1].stage->Log().ErrorCount(), 0u) << testing_support::ErrorsText(*clients[1].stage);
}

TEST_P(ProjectileKindsNetworkTest, CallsNotFromTheOwnerOrWithSenselessArgumentsAreLoggedAndDropped) {
    const Kind& kind = GetParam();
    ProjectileHelper& shot = Fire();
    const int id = shot.GetNetworkId();
    ProjectileHelper* copy = Copy(id);
    ASSERT_NE(copy, nullptr);
    const float damageBefore = AreaModel(*copy).baseDamage;
    services::NetworkView* mine = clients[0].net->FindView(id);
    services::NetworkView* theirs = clients[1].net->FindView(id);
    const int attacker = shooter->GetNetworkId();
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

    std::size_t refusedByAnn = 0;
    std::size_t refusedByBo = 0;
    // Bo does not own the shot: neither its start nor its end is his to call.
    theirs->RpcValues(kind.initCall, services::RpcTarget::Others, kind.init(5, attacker));
    theirs->RpcValues(kind.effectCall, services::RpcTarget::Others,
                      kind.flies ? std::vector<base::Value>{}
                                 : std::vector<base::Value>{static_cast<int>(target->GetNetworkId())});
    refusedByAnn += 2;
    // The owner's own calls are checked too.
    std::vector<std::vector<base::Value>> senseless{kind.init(-5, attacker), kind.init(kNaN, attacker)};
    if (kind.namesAttacker)
        senseless.push_back(kind.init(5, 4242));  // no unit has that view
    std::vector<base::Value> cut = kind.init(5, attacker);
    cut.pop_back();
    senseless.push_back(cut);
    for (const auto& arguments : senseless)
        mine->RpcValues(kind.initCall, services::RpcTarget::Others, arguments);
    if (!kind.flies)
        mine->RpcValues(kind.effectCall, services::RpcTarget::Others, std::vector<base::Value>{4242});
    refusedByBo += senseless.size() + (kind.flies ? 0 : 1);
    Tick(2);

    EXPECT_FLOAT_EQ(AreaModel(*copy).baseDamage, damageBefore);
    for (const auto& c : clients)
        EXPECT_TRUE(c.effects.empty()) << "nothing burst or burned on a refused call";
    const std::size_t annErrors = clients[0].stage->Log().ErrorCount();
    const std::size_t boErrors = clients[1].stage->Log().ErrorCount();
    EXPECT_EQ(annErrors + boErrors, refusedByAnn + refusedByBo)
        << testing_support::ErrorsText(*clients[0].stage) << testing_support::ErrorsText(*clients[1].stage);
    EXPECT_GE(annErrors, refusedByAnn) << testing_support::ErrorsText(*clients[0].stage);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ProjectileKindsNetworkTest, testing::ValuesIn(kKinds),
                         [](const testing::TestParamInfo<Kind>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace varnholt::kestrane::core::stage_helpers
