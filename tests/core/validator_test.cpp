/*
 * Checks that validation asks an object only while it exists, and treats an empty or expired
 * reference as invalid. Two hand-written fakes supply the objects: a unit that counts how often it
 * is asked, and an AI unit that leads to it. The test runs the validator's checks on a live unit,
 * then destroys it and repeats them through the same references, which still point at the old
 * object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "core/ai/i_ai_unit_helper.h"
#include "core/unit/i_unit_helper.h"
#include "core/validation/validator.h"

namespace core = varnholt::kestrane::core;

namespace {

// Only Validate has behaviour worth testing here; the other methods return fixed values or do
// nothing, and none of them touches the counter.
class FakeUnit : public base::Trackable, public core::IUnitHelper {
public:
    // Public so that the test can turn a live unit invalid, which is a different case from a
    // destroyed one.
    bool valid = true;
    // Counts the calls to Validate, so the test can tell a refusal by the unit from a refusal made
    // without asking it.
    int asked = 0;
    bool Validate() override {
        ++asked;
        return valid;
    }
    bool IsActive() override { return true; }
    float GetMoveSpeed() override { return 0; }
    core::Vector3 GetForward() override { return {0, 0, 1}; }
    base::Ref<core::IDestructibleHelper> GetDestructibleHelper() override { return {}; }
    int GetInstanceId() override { return 1; }
    core::Vector3 GetTargetPointXYZ() override { return {}; }
    core::UnitType GetUnitType() override { return {}; }
    void EvaluateValidate() override {}
    bool IsGroundUnit() override { return true; }
    float GetMoveRange() override { return 0; }
    float GetCombatRange() override { return 0; }
    int GetUnitRank() override { return 1; }
    int GetTeamId() override { return 0; }
    std::string GetName() override { return "Rifleman"; }
    float GetMass() override { return 1; }
    void Activate() override {}
    void MoveTo(const core::Vector3&) override {}
    void LookAt(const core::Vector3&) override {}
    core::Vector3 GetPosition() override { return {}; }
    void SetPosition(const core::Vector3&) override {}
    std::array<float, 4> GetRotation() override { return {0, 0, 0, 1}; }
    void SetPositionOnNavMesh(const core::Vector3&) override {}
    core::Vector3 GetScreenPosition() override { return {}; }
    core::Vector3 GetProjectileOrigin() override { return {}; }
    void EnableAutoNavigate() override {}
    // The unit is its own targetable, so a reference taken from here expires together with the
    // unit.
    base::Ref<core::ITargetableHelper> GetTargetable() override {
        return base::Ref<core::ITargetableHelper>(this);
    }
    base::Ref<core::IUnitViewHelper> GetUnitViewHelper() override { return {}; }
    base::Ref<core::IUnitMoveHelper> GetMoveHelper() override { return {}; }
    base::Ref<core::IUnitCombatHelper> GetCombatHelper() override { return {}; }
    base::Ref<core::IUnitDestructHelper> GetDestructHelper() override { return {}; }
    base::Ref<core::IUnitCommandHelper> GetCommandHelper() override { return {}; }
    base::Ref<core::ISpawnEffectHelper> GetSpawnEffectHelper() override { return {}; }
    void DestroyUnit() override {}
    void SetAttackPointPosition(const core::Vector3&) override {}
    void ApplyCombatDamage(base::Ref<core::IUnitHelper>, float) override {}
    void TryApplyThrowForce(const core::Vector3&) override {}
    void TryApplyExplosionForce(float, const core::Vector3&, float, float) override {}
    base::Ref<core::IAIUnitHelper> GetAIUnitHelper() override { return {}; }
};

// Its only real content is the unit it refers to. The rest gives empty answers, so it keeps no
// targets, threats or distances even when they are passed in.
class FakeAIUnit : public base::Trackable, public core::IAIUnitHelper {
public:
    // Empty until the test sets it. It is a reference and not an owner, so the fake can outlive
    // its unit.
    base::Ref<core::IUnitHelper> unit;
    base::Ref<core::IUnitHelper> GetUnit() override { return unit; }
    base::Ref<core::ITeamHelper> GetTeam() override { return {}; }
    base::Ref<core::IAITeamHelper> GetAITeam() override { return {}; }
    bool IsAwake() override { return true; }
    void SetAwake(bool) override {}
    void InitTurn() override {}
    // Drops the function without calling it, so code that waits for the decision tree to finish
    // would wait for ever with this fake.
    void StartDecisionTreeAsync(std::function<void()>) override {}
    void DoDecisionTree() override {}
    void HandleTurnBegin(const std::vector<base::Ref<core::IAIUnitHelper>>&,
                         const std::vector<base::Ref<core::IUnitHelper>>&,
                         const std::vector<base::Ref<core::ITeamBaseHelper>>&,
                         const std::vector<base::Ref<core::ITeamBaseHelper>>&) override {}
    void AddDestructibles(const std::vector<base::Ref<core::IDestructibleHelper>>&) override {}
    std::vector<base::Ref<core::IDestructibleHelper>> GetDestructibles() override { return {}; }
    // An empty optional means that no distance is known, which differs from a distance of zero.
    std::optional<core::UnitDistance> GetClosestEnemyUnitDistance() override { return std::nullopt; }
    void SetClosestEnemyUnitDistance(const core::UnitDistance&) override {}
    std::optional<core::BaseDistance> GetClosestEnemyBaseDistance() override { return std::nullopt; }
    std::vector<core::BaseDistance> GetEnemyBaseDistances() override { return {}; }
    std::vector<core::BaseDistance> GetTeamBaseDistances() override { return {}; }
    void SetClosestEnemyBaseDistance(const core::BaseDistance&) override {}
    void AddTargets(const std::vector<base::Ref<core::ITargetableHelper>>&) override {}
    std::vector<base::Ref<core::ITargetableHelper>> GetTargets() override { return {}; }
    void AddThreats(const std::vector<base::Ref<core::IUnitHelper>>&) override {}
    std::vector<base::Ref<core::IUnitHelper>> GetThreats() override { return {}; }
    void SetCurrentSquad(const core::Guid&) override {}
    core::Guid GetCurrentSquad() override { return {}; }
    base::Ref<core::IUnitHelper> GetClosestEnemyUnit() override { return {}; }
    void SetClosestEnemyUnit(base::Ref<core::IUnitHelper>) override {}
    void SetBaseToCapture(base::Ref<core::ITeamBaseHelper>) override {}
    base::Ref<core::ITeamBaseHelper> GetBaseToCapture() override { return {}; }
    // Ignores the first point and returns the wanted destination unchanged, as if no obstacle
    // stood in the way.
    core::Vector3 GetMoveToWithinObstacles(const core::Vector3&, const core::Vector3& moveToXYZ) override {
        return moveToXYZ;
    }
    core::Vector3 SampleNavMeshPosition(const core::Vector3& xyz) override { return xyz; }
    base::Ref<core::IAIAction> GetPendingAction() override { return {}; }
    // The method must return a reference and the fake has no logger to refer to, so a call ends in
    // an exception and not in a dangling reference.
    core::AILogger& GetAILogger() override { throw std::logic_error("the fake keeps no log"); }
};

TEST(Validator, AsksOnlyLiveObjects) {
    // Owned through a pointer so that the test can destroy the unit while ref and ai.unit still
    // refer to it.
    auto unit = std::make_unique<FakeUnit>();
    FakeUnit* raw = unit.get();
    // The cast picks the interface among the fake's two base classes, so the Ref is built from the
    // pointer type it names.
    base::Ref<core::IUnitHelper> ref(static_cast<core::IUnitHelper*>(raw));
    FakeAIUnit ai;
    ai.unit = ref;

    EXPECT_TRUE(core::Validator::ValidateUnit(ref));
    EXPECT_TRUE(core::Validator::ValidateTargetable(ref));
    // Reaches the same unit by way of the AI unit's GetUnit, so this check also adds to the unit's
    // counter.
    EXPECT_TRUE(core::Validator::ValidateAIUnit(
        base::Ref<core::IAIUnitHelper>(static_cast<core::IAIUnitHelper*>(&ai))));
    raw->valid = false;
    // The unit is alive and answers no itself, so this refusal is counted too.
    EXPECT_FALSE(core::Validator::ValidateUnit(ref));
    // Three checks passed and one was refused, which makes four questions. The counter has to be
    // read before the reset, because raw dangles afterwards.
    EXPECT_EQ(raw->asked, 4);

    unit.reset();  // destroyed: compares as absent and is not asked
    EXPECT_FALSE(core::Validator::ValidateUnit(ref));
    EXPECT_FALSE(core::Validator::ValidateTargetable(ref));
    // The AI unit itself is still alive here, so the refusal comes from the unit behind it being
    // gone.
    EXPECT_FALSE(core::Validator::ValidateAIUnit(
        base::Ref<core::IAIUnitHelper>(static_cast<core::IAIUnitHelper*>(&ai))));
    // A reference that never pointed at anything gets the same answer as one whose object has been
    // destroyed.
    EXPECT_FALSE(core::Validator::ValidateAIUnit({}));
    EXPECT_FALSE(core::Validator::ValidateUnit({}));
}

}  // namespace
