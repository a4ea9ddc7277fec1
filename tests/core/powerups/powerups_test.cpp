/*
 * Covers powerup records and the bonuses they give, with mocks at both ends: the source of the
 * records and the unit that receives the bonus. The database controller loads its table through a
 * helper and then answers lookups from it, throwing when an id or a type name does not fit. The
 * boost controller keeps nothing between calls here: a kind selects one bonus setter of the unit,
 * and the amount is passed to it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/kestrane_exception.h"
#include "core/powerups/i_powerups_database_helper.h"
#include "core/powerups/i_unit_bonus_helper.h"
#include "core/powerups/powerup_boost_controller.h"
#include "core/powerups/powerups_database_controller.h"

namespace {

namespace core = varnholt::kestrane::core;
using testing::Return;
using testing::StrictMock;

class MockDatabase : public base::Trackable, public core::IPowerupsDatabaseHelper {
public:
    MOCK_METHOD(std::optional<core::PowerupCollection>, LoadPowerupsAll, (), (override));
    MOCK_METHOD(base::Ref<core::IPowerupHelper>, GetPowerupTemplate, (const std::string&), (override));
    MOCK_METHOD(std::vector<core::PowerupMetadata>, GetAll, (), (override));
    MOCK_METHOD(std::string, GetPowerupType, (const std::string&), (override));
    MOCK_METHOD(core::PowerupMetadata, FindPowerupById, (const std::string&), (override));
};

// Id and name are set apart so that two records with the same id can still be told from each
// other.
core::PowerupMetadata Record(std::string id, std::string name) {
    core::PowerupMetadata record;
    record.Id = std::move(id);
    record.Name = std::move(name);
    return record;
}

TEST(PowerupsDatabase, LoadsOnceAndFindsTheFirstRecordOfAnId) {
    MockDatabase helper;
    // WillOnce allows a single call, so a lookup that loaded the table again would fail the test.
    EXPECT_CALL(helper, LoadPowerupsAll())
        .WillOnce(Return(core::PowerupCollection{
            {Record("aim_50", "first"), Record("b", "b"), Record("aim_50", "second")}}));
    core::PowerupsDatabaseController database;
    database.SetPowerupsDatabaseHelper(helper);
    database.Load();
    // Both "aim_50" records stay in the table, which is why it counts 3, and the search returns
    // the earlier one.
    EXPECT_EQ(database.FindPowerupById("aim_50").Name, "first");
    ASSERT_EQ(database.GetAll().size(), 3u);
    EXPECT_EQ(database.GetAll()[1].Id, "b");
    EXPECT_THROW(
        {
            try {
                // Ids are compared with their case. The inner catch checks the message and throws
                // on, since EXPECT_THROW would otherwise see no exception and fail.
                database.FindPowerupById("AIM_50");
            } catch (const core::KestraneException& e) {
                EXPECT_STREQ(e.what(), "The Powerup Metadata was not found for the given powerup Id.");
                throw;
            }
        },
        core::KestraneException);
}

TEST(PowerupsDatabase, WithoutATableThereAreNoRecords) {
    MockDatabase helper;
    // An empty optional stands for no table. Load must accept that and leave an empty list, and
    // only a lookup throws.
    EXPECT_CALL(helper, LoadPowerupsAll()).WillOnce(Return(std::nullopt));
    core::PowerupsDatabaseController database;
    database.SetPowerupsDatabaseHelper(helper);
    database.Load();
    EXPECT_TRUE(database.GetAll().empty());
    EXPECT_THROW(database.FindPowerupById("aim_50"), core::KestraneException);
}

TEST(PowerupsDatabase, OnlyRegisteredPowerupKindsAreTypes) {
    // Accepts each name but one. So "FlareBoostHelper" is refused through this check, while
    // "UnitHelper", the lower-case spelling and the empty name must be refused by the name alone.
    auto registered = [](const std::string& name) { return name != "FlareBoostHelper"; };
    EXPECT_EQ(core::PowerupsDatabaseController::GetPowerupType("CombatDamageBoostHelper", registered),
              "CombatDamageBoostHelper");
    for (const char* name : {"UnitHelper", "FlareBoostHelper", "combatDamageBoostHelper", ""}) {
        try {
            core::PowerupsDatabaseController::GetPowerupType(name, registered);
            // Reached only when nothing was thrown. It records the failure and lets the loop go on
            // to the next name.
            ADD_FAILURE() << name;
        } catch (const core::KestraneException& e) {
            EXPECT_STREQ(e.what(), "The powerup type is not a subclass of 'PowerupHelper.'");
        }
    }
}

class MockBonus : public base::Trackable, public core::IUnitBonusHelper {
public:
    MOCK_METHOD(void, ApplyAccuracyBonus, (float), (override));
    MOCK_METHOD(void, ApplyAttackDamageBonus, (float), (override));
    MOCK_METHOD(void, ApplyAttackRangeBonus, (float), (override));
    MOCK_METHOD(void, ApplyAttackCountBonus, (float), (override));
    MOCK_METHOD(void, ApplyMoveRangeBonus, (float), (override));
};

TEST(PowerupBoost, EachKindSetsItsOwnBonusAndRemovalSetsZero) {
    // The strict mock and the sequence together demand exactly the calls listed, in that order, so
    // a kind that also touched another bonus would fail.
    StrictMock<MockBonus> unit;
    const core::PowerupBoostController boost;
    testing::InSequence order;
    EXPECT_CALL(unit, ApplyAccuracyBonus(0.5f));
    EXPECT_CALL(unit, ApplyAccuracyBonus(0.25f));  // replaces, not adds
    // Bonuses are set and not summed, so setting 0 is enough to remove one, whatever was applied
    // before.
    EXPECT_CALL(unit, ApplyAccuracyBonus(0.0f));
    EXPECT_CALL(unit, ApplyAttackDamageBonus(0.5f));
    EXPECT_CALL(unit, ApplyAttackRangeBonus(0.5f));
    EXPECT_CALL(unit, ApplyAttackCountBonus(0.2f));
    EXPECT_CALL(unit, ApplyMoveRangeBonus(1.0f));
    EXPECT_CALL(unit, ApplyMoveRangeBonus(0.0f));
    boost.ApplyBonus(core::BoostKind::Accuracy, 0.5f, unit);
    boost.ApplyBonus(core::BoostKind::Accuracy, 0.25f, unit);
    boost.RemoveBonus(core::BoostKind::Accuracy, unit);
    // The dereference needs a known type name. An unknown one gives an empty optional, as the last
    // check of this test shows.
    boost.ApplyBonus(*core::BoostKindOfType("CombatDamageBoostHelper"), 0.5f, unit);
    boost.ApplyBonus(*core::BoostKindOfType("CombatRangeBoostHelper"), 0.5f, unit);
    boost.ApplyBonus(*core::BoostKindOfType("CombatRoundsBoostHelper"), 0.2f, unit);
    boost.ApplyBonus(*core::BoostKindOfType("MoveRangeBoostHelper"), 1.0f, unit);
    boost.RemoveBonus(core::BoostKind::MoveRange, unit);
    EXPECT_FALSE(core::BoostKindOfType("FlareBoostHelper"));
}

}  // namespace
