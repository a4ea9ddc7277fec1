// Whether an AI team deploys a unit this turn, and which kind.

#include "core/ai/deploy_unit_decision_controller.h"

#include <gtest/gtest.h>

#include <map>

#include "core/ai/decision_fakes.h"
#include "core/ai/i_deploy_unit_decision_helper.h"
#include "core/combat/combat_mocks.h"

namespace {

using namespace decision_fakes;
using core::UnitType;
using Controller = core::DeployUnitDecisionController;

/// The scene as the deploy rule sees it: one template per kind and an arena of size 100.
class Scene : public base::Trackable, public core::IDeployUnitDecisionHelper {
public:
    // The templates are built with -1 where the tests' own units get 0, so they do not pass for
    // units of team 0. The arena size is a default answer on a nice mock, so the rule may ask for
    // it any number of times without an expectation.
    Scene() {
        ON_CALL(arena, GetArenaSize()).WillByDefault(testing::Return(100.0f));
        for (UnitType kind : {UnitType::Rifleman, UnitType::Gunner, UnitType::Grenadier, UnitType::Rocketman,
                              UnitType::Flamer})
            templates.emplace(kind, std::make_unique<Unit>(Vector3{}, -1, kind));
    }
    base::Ref<core::IGameConfigHelper> GetGameConfigHelper() override { return &config; }
    base::Ref<core::IArenaHelper> GetArenaHelper() override { return &arena; }
    // The map keeps ownership and the caller gets a bare reference. Subscripting would insert a
    // null entry for a missing kind, so a new kind must also be added to the constructor's list
    // before it gets a getter here.
    base::Ref<core::IUnitHelper> GetRiflemanTemplate() override {
        return templates[UnitType::Rifleman].get();
    }
    base::Ref<core::IUnitHelper> GetGunnerTemplate() override { return templates[UnitType::Gunner].get(); }
    base::Ref<core::IUnitHelper> GetGrenadierTemplate() override {
        return templates[UnitType::Grenadier].get();
    }
    base::Ref<core::IUnitHelper> GetRocketmanTemplate() override {
        return templates[UnitType::Rocketman].get();
    }
    base::Ref<core::IUnitHelper> GetFlamerTemplate() override { return templates[UnitType::Flamer].get(); }
    // These three answers are fixed, so no result in these tests can turn on them.
    bool HaveExplosiveObstacles() override { return false; }
    bool HaveTrenches() override { return false; }
    bool HaveBarriers() override { return false; }
    // Handed out by reference so that successive decisions draw from one running sequence; a copy
    // would repeat the same draw each time.
    base::Random& GetRandom() override { return random; }

    Config config;
    testing::NiceMock<battle_fakes::MockArena<base::Trackable>> arena;
    std::map<UnitType, std::unique_ptr<Unit>> templates;
    base::Random random{7};
};

class DeployUnitDecisionControllerTest : public testing::Test {
protected:
    // The controller and the team are wired to members of the fixture by address. Expertise is set
    // for team 0 only, so a test that changes the team id must set the new team's expertise as
    // well. Two squads put the unit limit at 2 x 2 + 2 = 6.
    DeployUnitDecisionControllerTest()
        : oil("oil", 50), provisions("provisions", 50), home(Vector3{0, 0, 0}, 0) {
        controller.SetDeployUnitDecisionHelper(&scene);
        team.resources = {&oil, &provisions};
        team.teamBases = {&home};
        scene.config.presets.SetExpertise(0, core::ExpertiseSetting::Elite);
        team.squadCount = 2;
    }
    // Calls add up: 5 riflemen and then 1 more make 6. All stand at the default position, because
    // only their number and kind matter here.
    void AddUnits(UnitType kind, int count) {
        for (int i = 0; i < count; ++i)
            team.Add({}, kind);
    }
    /// How often each kind is chosen over many decisions.
    std::map<UnitType, int> Choices(int decisions) {
        std::map<UnitType, int> counts;
        for (int i = 0; i < decisions; ++i) {
            // Each round starts without a stored choice, as a new turn would.
            team.unitToDeploy = nullptr;
            // Only decisions that return true are counted, so the counts can add up to less than
            // the number of decisions. The kind is read only then, because it is not reset between
            // rounds and could be left over from an earlier one.
            if (controller.Decide(&team))
                ++counts[team.unitTypeToDeploy];
        }
        return counts;
    }

    // Declared first and therefore destroyed last, after the controller that was given its
    // address.
    Scene scene;
    AITeam team;
    Resource oil, provisions;
    testing::NiceMock<Base> home;
    Controller controller;
};

// Builds the given number of units of each kind, in the order listed; a count of 0 adds none. The
// units belong to `keep`, which must outlive the returned references. When `keep` grows it moves
// only the pointers, not the units, so lists from earlier calls stay valid.
std::vector<base::Ref<core::IUnitHelper>> UnitsOf(std::initializer_list<std::pair<UnitType, int>> kinds,
                                                  std::vector<std::unique_ptr<Unit>>& keep) {
    std::vector<base::Ref<core::IUnitHelper>> units;
    for (auto [kind, count] : kinds)
        for (int i = 0; i < count; ++i) {
            keep.push_back(std::make_unique<Unit>(Vector3{}, 0, kind));
            units.push_back(keep.back().get());
        }
    return units;
}

// The weight functions are static, so they are checked here without a controller, a scene or a
// draw.
TEST(DeployUnitWeights, FollowTheTeamsMakeUpAndTheArena) {
    std::vector<std::unique_ptr<Unit>> keep;
    testing::NiceMock<battle_fakes::MockArena<base::Trackable>> arena;
    ON_CALL(arena, GetArenaSize()).WillByDefault(testing::Return(100.0f));
    // Sized once and never grown, since mocks cannot be moved. The largest request below is 17.
    std::vector<testing::NiceMock<core::testing_support::MockDestructible>> crates(20);
    // Lists the first n crates; n must not exceed 20. The crates have no behaviour set, so only
    // their number differs between calls.
    auto destructibles = [&](int n) {
        std::vector<base::Ref<core::IDestructibleHelper>> list;
        for (int i = 0; i < n; ++i)
            list.push_back(&crates[static_cast<std::size_t>(i)]);
        return list;
    };
    const auto riflemen = UnitsOf({{UnitType::Rifleman, 2}}, keep);
    // The breaching kinds: none of them yet, on a clear arena, a busy one and a crowded one.
    EXPECT_FLOAT_EQ(Controller::EvaluateRocketmanWeight(riflemen, destructibles(0), &arena), 0.4f);
    // Each density step is checked on a different kind: 0 crates give 0.4, 12 give 0.6 and 17 give
    // 0.8, all on an arena of size 100.
    EXPECT_FLOAT_EQ(Controller::EvaluateFlamerWeight(riflemen, destructibles(12), &arena), 0.6f);
    EXPECT_FLOAT_EQ(Controller::EvaluateGrenadierWeight(riflemen, destructibles(17), &arena), 0.8f);
    // A single grenadier on the team takes the weight from 0.8 to 0 with the same 17 crates.
    const auto withGrenadier = UnitsOf({{UnitType::Rifleman, 1}, {UnitType::Grenadier, 1}}, keep);
    EXPECT_FLOAT_EQ(Controller::EvaluateGrenadierWeight(withGrenadier, destructibles(17), &arena), 0.0f);

    struct Case {
        int gunners, riflemen;
        float weight;
    };
    // Gunners per rifleman decide: 3 / 1 = 3 gives 0.4, 5 / 2 = 2.5 gives 0.6, 3 / 2 = 1.5 gives
    // 0.8 and 1 / 1 gives 0. Having no gunner beside a rifleman gives 0.8, but with no riflemen,
    // where the ratio would divide by zero, the weight is 0.
    for (Case c : {Case{0, 1, 0.8f}, Case{0, 0, 0.0f}, Case{3, 1, 0.4f}, Case{5, 2, 0.6f}, Case{3, 2, 0.8f},
                   Case{1, 1, 0.0f}}) {
        const auto units = UnitsOf({{UnitType::Gunner, c.gunners}, {UnitType::Rifleman, c.riflemen}}, keep);
        EXPECT_FLOAT_EQ(Controller::EvaluateGunnerWeight(units), c.weight)
            << c.gunners << " gunners, " << c.riflemen << " riflemen";
    }

    // Held by pointer because a mock base takes constructor arguments and cannot be moved. Four is
    // the largest number of bases in the table below.
    std::vector<std::unique_ptr<testing::NiceMock<Base>>> bases;
    for (int i = 0; i < 4; ++i)
        bases.push_back(std::make_unique<testing::NiceMock<Base>>(Vector3{}, 0));
    auto own = [&](int n) {
        std::vector<base::Ref<core::ITeamBaseHelper>> list;
        for (int i = 0; i < n; ++i)
            list.push_back(bases[static_cast<std::size_t>(i)].get());
        return list;
    };
    struct RiflemanCase {
        int riflemen, bases;
        float weight;
    };
    // Riflemen per base decide: 0, 1 and 1.5 give 0.9, 4 / 2 = 2 gives 0.5 and 6 / 2 = 3 gives
    // 0.1. The row 7 / 4 = 1.75 gives 0 although it lies between 1.5 and 2, so the weight is not a
    // steady slope.
    for (RiflemanCase c : {RiflemanCase{0, 1, 0.9f}, RiflemanCase{1, 1, 0.9f}, RiflemanCase{4, 2, 0.5f},
                           RiflemanCase{7, 4, 0.0f}, RiflemanCase{6, 2, 0.1f}, RiflemanCase{3, 2, 0.9f}}) {
        EXPECT_FLOAT_EQ(Controller::EvaluateRiflemanWeight(UnitsOf({{UnitType::Rifleman, c.riflemen}}, keep),
                                                           own(c.bases)),
                        c.weight)
            << c.riflemen << " riflemen, " << c.bases << " bases";
    }
}

// The same two riflemen stay throughout, 2 for one base and so weight 0.5, while the gunner is
// ruled out first by the allowed kinds and then by its cost.
TEST_F(DeployUnitDecisionControllerTest, TheHeaviestAffordableAllowedKindIsDeployed) {
    AddUnits(UnitType::Rifleman, 2);  // gunner 0.8 beats the rest
    EXPECT_TRUE(controller.Decide(&team));
    EXPECT_EQ(team.unitTypeToDeploy, UnitType::Gunner);
    // The team is given the scene's template itself, not a new unit.
    EXPECT_EQ(team.unitToDeploy, base::Ref<core::IUnitHelper>(scene.templates[UnitType::Gunner].get()));

    scene.config.allowed = {UnitType::Rifleman, UnitType::Grenadier, UnitType::Rocketman, UnitType::Flamer};
    EXPECT_TRUE(controller.Decide(&team));
    EXPECT_EQ(team.unitTypeToDeploy, UnitType::Rifleman);  // 0.5, ahead of the breachers' 0.4

    // An empty list forbids nothing: the rifleman is still chosen after this.
    scene.config.allowed.clear();
    // One more than the 50 oil held, so the choice passes to the next heaviest kind instead of
    // failing.
    team.deploymentManager.SetOilCost(UnitType::Gunner, 51);
    EXPECT_TRUE(controller.Decide(&team));
    EXPECT_EQ(team.unitTypeToDeploy, UnitType::Rifleman);

    team.resources = {&provisions};  // no oil at all
    // The previous decision left the rifleman here, which would hide whether this one stored
    // anything.
    team.unitToDeploy = nullptr;
    EXPECT_FALSE(controller.Decide(&team));
    EXPECT_FALSE(team.unitToDeploy);
}

TEST_F(DeployUnitDecisionControllerTest, ABestWeightBelowThreeTenthsDeploysNothing) {
    // Leaves out the breaching kinds, whose 0.4 on a clear arena would pass the threshold.
    scene.config.allowed = {UnitType::Rifleman, UnitType::Gunner};
    testing::NiceMock<Base> second(Vector3{9, 0, 0}, 0);
    team.teamBases.push_back(&second);
    AddUnits(UnitType::Rifleman, 6);  // 3 per base: 0.1
    AddUnits(UnitType::Gunner, 1);    // a sixth of the riflemen: 0
    // Raises the unit limit to 2 x 4 + 2 = 10, so that the 7 units do not stop the deployment and
    // the low weight is the only reason for the refusal.
    team.squadCount = 4;
    EXPECT_FALSE(controller.Decide(&team));
    EXPECT_FALSE(team.unitToDeploy);
}

TEST_F(DeployUnitDecisionControllerTest, LimitsOnBasesUnitsAndTheCampaign) {
    testing::NiceMock<Base> second(Vector3{9, 0, 0}, 0);
    team.teamBases.push_back(&second);
    AddUnits(UnitType::Rifleman, 5);  // 2 squads: 5 < 2 x 2 + 2
    EXPECT_TRUE(controller.Decide(&team));
    AddUnits(UnitType::Rifleman, 1);  // 6: enough units; the choice is still stored
    // Cleared so that the check below proves this call stored a choice. A caller must therefore go
    // by the returned value, not by the stored unit.
    team.unitToDeploy = nullptr;
    EXPECT_FALSE(controller.Decide(&team));
    EXPECT_TRUE(team.unitToDeploy);

    team.teamBases = {&home};  // 6 units for one base: the maximum, nothing is chosen
    team.unitToDeploy = nullptr;
    EXPECT_FALSE(controller.Decide(&team));
    EXPECT_FALSE(team.unitToDeploy);
    // Both lists describe the same units and shrink together. One unit is below every limit, so
    // the next refusal comes from having no base.
    team.aiUnits.resize(1);
    team.teamUnits.resize(1);
    team.teamBases.clear();
    EXPECT_FALSE(controller.Decide(&team));

    team.teamBases = {&home};
    scene.config.gameType = core::GameTypeId::Campaign;
    EXPECT_TRUE(controller.Decide(&team));
    team.team.teamId = 1;
    // Without a preset of its own, team 1 might be refused for its expertise and not for the
    // campaign.
    scene.config.presets.SetExpertise(1, core::ExpertiseSetting::Elite);
    EXPECT_FALSE(controller.Decide(&team));
    // The same team may deploy in a match, so it is the game type together with the team that
    // decided above.
    scene.config.gameType = core::GameTypeId::Match;
    EXPECT_TRUE(controller.Decide(&team));
}

TEST_F(DeployUnitDecisionControllerTest, EasyTeamsDeployOnlyInSomeTurnsAndTiesAreDrawnEvenly) {
    AddUnits(UnitType::Rifleman, 2);
    EXPECT_EQ(Choices(200)[UnitType::Gunner], 200);  // Elite: every time

    scene.config.presets.SetExpertise(0, core::ExpertiseSetting::Friendly);
    // About one turn in three, near 333 of 1000. Subscripting the returned map gives 0 for a kind
    // never chosen, so a failure shows as a count out of bounds.
    const int friendly = Choices(1000)[UnitType::Gunner];
    EXPECT_GT(friendly, 300);
    EXPECT_LT(friendly, 400);
    scene.config.presets.SetExpertise(0, core::ExpertiseSetting::Normal);
    // About two turns in three, near 667 of 1000.
    const int normal = Choices(1000)[UnitType::Gunner];
    EXPECT_GT(normal, 620);
    EXPECT_LT(normal, 720);

    scene.config.presets.SetExpertise(0, core::ExpertiseSetting::Aggressive);
    scene.config.allowed = {UnitType::Rocketman, UnitType::Flamer};  // both 0.4
    auto tie = Choices(1000);
    // The full sum shows that this level skips no turn and that no other kind slips in. With both
    // counts above 440, neither can reach 560.
    EXPECT_EQ(tie[UnitType::Rocketman] + tie[UnitType::Flamer], 1000);
    EXPECT_GT(tie[UnitType::Rocketman], 440);
    EXPECT_GT(tie[UnitType::Flamer], 440);
}

}  // namespace

TEST(DeployUnitMeans, ResourcesRatiosAndObstacleClassesFollowTheirThresholds) {
    Resource oil("oil", 30), provisions("provisions", 10);
    const std::vector<base::Ref<core::IResourceHelper>> held = {&oil, &provisions};
    profile_fakes::CostStub oilCost("oil", 20), provisionCost("provisions", 10), fuelCost("fuel", 1);

    // A value no ratio can have, so a call that leaves it unwritten is noticed.
    double ratio = -1;
    EXPECT_TRUE(
        Controller::HaveUnitResourcesRatio({&oilCost, &provisionCost}, held, UnitType::Gunner, ratio));
    // Each resource gives held over cost, 30 / 20 and 10 / 10, and the ratio is their mean, 1.25.
    // The next line shows that a ratio equal to the minimum is enough.
    EXPECT_DOUBLE_EQ(ratio, (1.5 + 1.0) / 2);
    EXPECT_TRUE(Controller::IsAboveMinRatio(ratio, 1.25));
    EXPECT_FALSE(Controller::IsAboveMinRatio(ratio, 1.26));
    EXPECT_TRUE(Controller::HaveResources(held, {&oilCost, &provisionCost}));
    // A resource the team does not hold covers nothing.
    EXPECT_FALSE(Controller::HaveResources(held, {&oilCost, &fuelCost}));
    EXPECT_FALSE(Controller::HaveUnitResourcesRatio({&fuelCost}, held, UnitType::Gunner, ratio));
    // The list holds references, so the change is seen without rebuilding it. 10 held for a cost
    // of 10 was enough above; 9 is not.
    provisions.value = 9;
    EXPECT_FALSE(Controller::HaveResources(held, {&oilCost, &provisionCost}));

    std::vector<testing::NiceMock<core::testing_support::MockDestructible>> obstacles(4);
    std::vector<base::Ref<core::IDestructibleHelper>> all;
    // Values on and beside both thresholds: 0.1 is already moderate, 0.49 is still moderate, 0.5
    // is heavy, and 0 belongs to neither class.
    const float resistivities[] = {0.0f, 0.1f, 0.49f, 0.5f};
    for (std::size_t i = 0; i < obstacles.size(); ++i) {
        ON_CALL(obstacles[i], GetResistivity()).WillByDefault(testing::Return(resistivities[i]));
        all.push_back(&obstacles[i]);
    }
    Controller controller;
    controller.SetHeavyObstacleResistivity(0.5f);
    controller.SetModerateObstacleResistivity(0.1f);
    // Whole lists are compared, so both the members and their order, that of the input, must
    // match.
    EXPECT_EQ(controller.GetHeavyDestructibles(all),
              (std::vector<base::Ref<core::IDestructibleHelper>>{all[3]}));
    EXPECT_EQ(controller.GetModerateDestructibles(all),
              (std::vector<base::Ref<core::IDestructibleHelper>>{all[1], all[2]}));
}
