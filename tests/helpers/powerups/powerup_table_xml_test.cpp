/*
 * Takes powerup records from XML text to a working database. Small inline documents first pin down
 * what ReadPowerupTable does with typed costs, absent elements, a foreign root and bad values. The
 * shipped table is then read from disk, and its types and categories are checked against the names
 * the game code accepts. Last, the database component loads the same table through a stage's
 * content root, which has to be set before the component is used.
 */
#include "helpers/powerups/powerup_table_xml.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "core/input/player_input_mode_id.h"
#include "core/kestrane_exception.h"
#include "core/powerups/powerups_database_controller.h"

namespace {

namespace core = varnholt::kestrane::core;
using core::stage_helpers::ReadPowerupTable;

TEST(PowerupTable, ReadsRecordsInOrderWithTypedCostsAndDefaultsForAbsentElements) {
    // The xsi:type attribute selects the kind of cost, and the spaces around 150 are there to show
    // that numbers are read with padding.
    const auto table = ReadPowerupTable(R"(<?xml version="1.0"?>
<PowerupCollection xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
  <Powerups>
    <PowerupMetadata>
      <Id>aim_50</Id><Type>CombatAccuracyBoostHelper</Type>
      <Costs>
        <Currency xsi:type="Gold"><Key>gold</Key><Value>40</Value></Currency>
        <Currency xsi:type="CommandPoints"><Key>command_points</Key><Value> 150 </Value></Currency>
      </Costs>
      <ModifierKey>accuracy</ModifierKey><ModifierValue>0.5</ModifierValue><Cooldown>2</Cooldown>
      <Category>Combat</Category><Name>Steady Aim</Name><XPTier>3</XPTier>
    </PowerupMetadata>
    <PowerupMetadata><Id>bare</Id></PowerupMetadata>
  </Powerups>
</PowerupCollection>)");
    ASSERT_TRUE(table);
    // Asserted, not expected, because the indexing below would run past the end of a shorter list.
    ASSERT_EQ(table->Powerups.size(), 2u);
    const core::PowerupMetadata& aim = table->Powerups[0];
    EXPECT_EQ(aim.Id, "aim_50");
    EXPECT_EQ(aim.Type, "CombatAccuracyBoostHelper");
    ASSERT_EQ(aim.Costs.size(), 2u);
    EXPECT_EQ(aim.Costs[0]->GetName(), "Gold");
    EXPECT_EQ(aim.Costs[0]->Value, 40);
    // The name comes from the cost's type and not from its Key, which is "command_points".
    EXPECT_EQ(aim.Costs[1]->GetName(), "Command Points");
    EXPECT_EQ(aim.Costs[1]->Value, 150);
    EXPECT_FLOAT_EQ(aim.ModifierValue, 0.5f);
    EXPECT_EQ(aim.Cooldown, 2);
    EXPECT_EQ(aim.Category, "Combat");
    EXPECT_EQ(aim.Name, "Steady Aim");
    EXPECT_EQ(aim.XPTier, 3);
    // A record with nothing but an Id is valid: texts stay empty, numbers stay 0 and there are no
    // costs.
    const core::PowerupMetadata& bare = table->Powerups[1];
    EXPECT_EQ(bare.Type, "");
    EXPECT_TRUE(bare.Costs.empty());
    EXPECT_EQ(bare.ModifierValue, 0);
    EXPECT_EQ(bare.XPTier, 0);
}

// Well-formed XML with a different root yields an empty result and no exception, so a caller has
// to test the result before using it.
TEST(PowerupTable, AnotherRootIsNoTable) {
    EXPECT_FALSE(ReadPowerupTable("<ConsumableCollection><Powerups/></ConsumableCollection>"));
}

TEST(PowerupTable, BadInputIsAnErrorThatSaysWhat) {
    struct Case {
        const char* xml;
        const char* says;
    };
    // One case each for broken XML, a value that is no number and an unknown cost type. The last
    // one declares the xsi prefix, so that the type itself is what gets rejected. Messages have to
    // quote the offending value.
    for (const Case& c : {
             Case{"<PowerupCollection><Powerups>", "malformed XML"},
             Case{"<PowerupCollection><Powerups><PowerupMetadata><Cooldown>two</Cooldown></PowerupMetadata>"
                  "</Powerups></PowerupCollection>",
                  "Cooldown \"two\""},
             Case{"<PowerupCollection xmlns:xsi=\"x\"><Powerups><PowerupMetadata><Costs><Currency "
                  "xsi:type=\"PVP\">"
                  "<Value>1</Value></Currency></Costs></PowerupMetadata></Powerups></PowerupCollection>",
                  "type \"PVP\""},
         }) {
        try {
            // The result is dropped on purpose: getting past this call without an exception is the
            // failure.
            ReadPowerupTable(c.xml);
            ADD_FAILURE() << c.xml;
        } catch (const core::KestraneException& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

TEST(PowerupTable, TheShippedTableHasSixPowerupsOfKnownKindsAndCategories) {
    std::ifstream file(std::string(KESTRANE_SOURCE_DIR) + "/content/assets/powerups/powerups.xml");
    ASSERT_TRUE(file);
    std::stringstream text;
    text << file.rdbuf();
    const auto table = ReadPowerupTable(text.str());
    ASSERT_TRUE(table);
    ASSERT_EQ(table->Powerups.size(), 6u);
    for (const char* id : {"attack_range_50", "aim_50", "move_range_100"}) {
        EXPECT_TRUE(std::any_of(table->Powerups.begin(), table->Powerups.end(), [&](const auto& record) {
            return record.Id == id;
        })) << id;
    }
    // Checks the data against the code's own lists, so a misspelt type or category in the table
    // fails here and not when a powerup is used.
    for (const auto& record : table->Powerups) {
        EXPECT_TRUE(core::IsPowerupType(record.Type)) << record.Type;
        EXPECT_TRUE(core::ParsePlayerInputModeId(record.Category)) << record.Category;
    }
}

}  // namespace

#include "helpers/powerups/xml_powerups_database_helper.h"
#include "stage/world/content.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace {

TEST(PowerupsDatabaseComponent, ReadsTheShippedTableOnceAndASecondDatabaseStandsDown) {
    stage::Stage stage;
    stage.GetContent().SetRoot(std::string(KESTRANE_SOURCE_DIR) + "/content");
    // Stays the stage's database through the whole test, even after a second one is added.
    auto& first =
        stage.CreateObject("Powerups").AddComponent<core::stage_helpers::XMLPowerupsDatabaseHelper>();
    EXPECT_EQ(first.GetAll().size(), 6u);
    EXPECT_EQ(first.FindPowerupById("move_range_100").Type, "MoveRangeBoostHelper");
    // A name that is no powerup type is refused, and so is a request for a template that this
    // component, made in code, was not given.
    EXPECT_THROW(first.GetPowerupType("UnitHelper"), core::KestraneException);
    EXPECT_THROW(first.GetPowerupTemplate("FlareBoostHelper"), core::KestraneException);

    base::Ref<stage::Object> second = stage.CreateObject("More Powerups");
    second->AddComponent<core::stage_helpers::XMLPowerupsDatabaseHelper>();
    // The second database removes its whole object, not just itself, by the end of this frame; the
    // Ref taken above makes that visible.
    stage.Tick(1 / 60.f);
    EXPECT_FALSE(second);
    EXPECT_EQ(core::stage_helpers::XMLPowerupsDatabaseHelper::Instance(stage), &first);
}

}  // namespace
