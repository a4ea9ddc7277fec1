#include <gtest/gtest.h>

#include <memory>

#include "core/ai/i_ai_unit_helper.h"
#include "core/unit/i_unit_helper.h"
#include "core/validation/validator.h"

namespace core = varnholt::kestrane::core;

namespace {

class FakeUnit : public base::Trackable, public core::IUnitHelper {
public:
    bool valid = true;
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
    base::Ref<core::ITargetableHelper> GetTargetable() override {
        return base::Ref<core::ITargetableHelper>(this);
    }
    base::Ref<core::IUnitViewHelper> GetUnitViewHelper() override { return {}; }
    base::Ref<core::IUnitMoveHelper> GetMoveHelper() override { return {}; }
    base::Ref<core::IUnitCombatHelper> GetCombatHelper() override { return {}; }
    base::Ref<core::IUnitDestructHelper> GetDestructHelper() override { return {}; }
    base::Ref<core::IUnitCommandHelper> GetCommandHelper() override { return {}; }
};

class FakeAIUnit : public base::Trackable, public core::IAIUnitHelper {
public:
    base::Ref<core::IUnitHelper> unit;
    base::Ref<core::IUnitHelper> GetUnit() override { return unit; }
};

TEST(Validator, AsksOnlyLiveObjects) {
    auto unit = std::make_unique<FakeUnit>();
    FakeUnit* raw = unit.get();
    base::Ref<core::IUnitHelper> ref(static_cast<core::IUnitHelper*>(raw));
    FakeAIUnit ai;
    ai.unit = ref;

    EXPECT_TRUE(core::Validator::ValidateUnit(ref));
    EXPECT_TRUE(core::Validator::ValidateTargetable(ref));
    EXPECT_TRUE(core::Validator::ValidateAIUnit(
        base::Ref<core::IAIUnitHelper>(static_cast<core::IAIUnitHelper*>(&ai))));
    raw->valid = false;
    EXPECT_FALSE(core::Validator::ValidateUnit(ref));
    EXPECT_EQ(raw->asked, 4);

    unit.reset();  // destroyed: compares as absent and is not asked
    EXPECT_FALSE(core::Validator::ValidateUnit(ref));
    EXPECT_FALSE(core::Validator::ValidateTargetable(ref));
    EXPECT_FALSE(core::Validator::ValidateAIUnit(
        base::Ref<core::IAIUnitHelper>(static_cast<core::IAIUnitHelper*>(&ai))));
    EXPECT_FALSE(core::Validator::ValidateAIUnit({}));
    EXPECT_FALSE(core::Validator::ValidateUnit({}));
}

}  // namespace
