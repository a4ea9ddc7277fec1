/*
 * Pins down the numbers, names, defaults and small behaviours that the shared headers promise to
 * the rest of the program. Pulling those headers into one source also shows that they compile side
 * by side. The tests have no fixture and build their own objects, so they do not depend on the
 * order they run in. Most compare against values written out by hand; the last follows one object
 * through several interface handles, from an event to its destruction.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <set>
#include <string>
#include <vector>

// Every shared interface header.
#include "camera/camera_events.h"
#include "camera/i_camera_animator_helper.h"
#include "camera/i_camera_circle_helper.h"
#include "camera/i_camera_fly_to_helper.h"
#include "camera/i_camera_helper.h"
#include "camera/i_camera_orbit_zoom_pan_helper.h"
#include "core/ai/distance_records.h"
#include "core/ai/i_ai_action.h"
#include "core/ai/i_ai_team_helper.h"
#include "core/ai/i_ai_unit_helper.h"
#include "core/ai/i_ai_utils_helper.h"
#include "core/ai/i_cover_navigator_helper.h"
#include "core/ai/i_formation_helper.h"
#include "core/ai/i_tree_owner.h"
#include "core/arenas/i_arena_helper.h"
#include "core/arenas/i_arena_loader_helper.h"
#include "core/bases/i_capture_area_view_helper.h"
#include "core/bases/i_network_team_base_helper.h"
#include "core/bases/i_team_base_helper.h"
#include "core/bases/i_team_base_view_helper.h"
#include "core/combat/combat_manager_event_handler.h"
#include "core/combat/i_combat_manager_helper.h"
#include "core/combat/i_combat_view_point.h"
#include "core/combat/i_unit_combat_helper.h"
#include "core/combat/unit_combat_events.h"
#include "core/currencies/currency.h"
#include "core/deployment/i_deployment_manager_helper.h"
#include "core/destruction/i_destructible_helper.h"
#include "core/destruction/i_health_view_helper.h"
#include "core/destruction/i_network_destructible_helper.h"
#include "core/destruction/i_unit_destruct_helper.h"
#include "core/destruction/stamina_animation_id.h"
#include "core/experience/i_player_experience_helper.h"
#include "core/game_builders/catalog_definition.h"
#include "core/game_builders/game_builder_events.h"
#include "core/game_builders/i_game_builder_helper.h"
#include "core/game_builders/i_tutorial_builder_helper.h"
#include "core/game_builders/scenario_context.h"
#include "core/game_config/competition_game_type.h"
#include "core/game_config/expertise_config.h"
#include "core/game_config/expertise_setting.h"
#include "core/game_config/game_type_id.h"
#include "core/game_config/i_expertise_helper.h"
#include "core/game_config/i_game_config_helper.h"
#include "core/game_config/map_type_id.h"
#include "core/game_config/player_type_id.h"
#include "core/game_controller/game_event_args.h"
#include "core/game_controller/game_mode_id.h"
#include "core/game_controller/i_campaign_game_mode_helper.h"
#include "core/game_controller/i_game_controller_helper.h"
#include "core/game_controller/i_game_mode_helper.h"
#include "core/identity/guid.h"
#include "core/input/i_input_mode_helper.h"
#include "core/input/i_input_validator_view_helper.h"
#include "core/input/i_player_camera_input_helper.h"
#include "core/input/i_player_input_helper.h"
#include "core/input/player_input_mode_id.h"
#include "core/kestrane_exception.h"
#include "core/maths/math_helper.h"
#include "core/maths/transformation_helper.h"
#include "core/menus/i_arena_setup_gui_helper.h"
#include "core/morale/i_team_morale_meter.h"
#include "core/multiplayer/client_sate.h"
#include "core/multiplayer/i_multiplayer_room_helper.h"
#include "core/network/i_network_entity_helper.h"
#include "core/obstacles/bounding_box.h"
#include "core/obstacles/cover_cell.h"
#include "core/obstacles/i_obstacle_helper.h"
#include "core/obstacles/i_obstacle_hit_helper.h"
#include "core/obstacles/i_obstacle_manager_helper.h"
#include "core/placement/i_placement_helper.h"
#include "core/powerups/i_consumable_helper.h"
#include "core/powerups/i_powerup_helper.h"
#include "core/powerups/i_powerups_database_helper.h"
#include "core/powerups/powerup_metadata.h"
#include "core/projectiles/i_impact_effect_helper.h"
#include "core/projectiles/i_projectile_helper.h"
#include "core/projectiles/i_timer_helper.h"
#include "core/projectiles/impact_material_id.h"
#include "core/resources/i_resource_cost_helper.h"
#include "core/resources/i_resource_helper.h"
#include "core/teams/i_human_team_type_helper.h"
#include "core/teams/i_team_helper.h"
#include "core/teams/i_team_type_helper.h"
#include "core/teams/i_teams_helper.h"
#include "core/teams/team_events.h"
#include "core/turn_actions/i_combat_turn_action_helper.h"
#include "core/turn_actions/i_move_turn_action_helper.h"
#include "core/turn_actions/i_spawn_turn_action_helper.h"
#include "core/turn_actions/i_team_turn_action_helper.h"
#include "core/turn_actions/i_turn_action_helper.h"
#include "core/turn_controller/i_turn_controller_helper.h"
#include "core/turn_controller/turn_event_args.h"
#include "core/tutorials/i_tutorial_helper.h"
#include "core/unit/i_spawn_effect_helper.h"
#include "core/unit/i_spawn_point_helper.h"
#include "core/unit/i_targetable_helper.h"
#include "core/unit/i_team_units_helper.h"
#include "core/unit/i_unit_command_helper.h"
#include "core/unit/i_unit_ghost_view_helper.h"
#include "core/unit/i_unit_helper.h"
#include "core/unit/i_unit_move_helper.h"
#include "core/unit/i_unit_spawn_helper.h"
#include "core/unit/i_unit_view_helper.h"
#include "core/unit/spawn_event_args.h"
#include "core/unit/unit_rank.h"
#include "core/unit/unit_type.h"
#include "core/user_data/i_user_data_helper.h"
#include "core/validation/validator.h"
#include "core/views/i_camera_reset_view_helper.h"
#include "helpers/game_manager/game_created_event_handler.h"
#include "helpers/unit/unit_event_args.h"
#include "helpers/user_data/user_chat_settings.h"

namespace core = varnholt::kestrane::core;

namespace {

// One row of the table below. The values are held as int so that rows of different enum types fit
// one list, and the name identifies the row when a check fails.
struct EnumValue {
    const char* name;
    int actual;
    int expected;
};

// Stored configurations, saves and peers carry these numbers.
TEST(Interfaces, EnumValuesAreTheAgreedNumbers) {
    // The numbers are written out by hand, so inserting or reordering an enumerator shows up as a
    // failure. The loop sees just what is listed, so a new enumerator needs its own row. The
    // ranges do not start alike: PlayerTypeId has None at 0, UnitRank goes from -1 straight to 1,
    // and StaminaAnimationId lists no value for unknown.
    const std::vector<EnumValue> values = {
        {"GameTypeId::Unknown", int(core::GameTypeId::Unknown), -1},
        {"GameTypeId::Campaign", int(core::GameTypeId::Campaign), 0},
        {"GameTypeId::Match", int(core::GameTypeId::Match), 1},
        {"GameTypeId::Multiplayer", int(core::GameTypeId::Multiplayer), 2},
        {"GameTypeId::Tutorial", int(core::GameTypeId::Tutorial), 3},
        {"GameTypeId::Scenario", int(core::GameTypeId::Scenario), 4},
        {"GameTypeId::ScenarioEditor", int(core::GameTypeId::ScenarioEditor), 5},
        {"GameModeId::Unknown", int(core::GameModeId::Unknown), -1},
        {"GameModeId::CaptureTheBase", int(core::GameModeId::CaptureTheBase), 0},
        {"GameModeId::LastManStanding", int(core::GameModeId::LastManStanding), 1},
        {"GameModeId::MaintainMorale", int(core::GameModeId::MaintainMorale), 2},
        {"GameModeId::Campaign", int(core::GameModeId::Campaign), 3},
        {"GameModeId::Tutorial", int(core::GameModeId::Tutorial), 4},
        {"PlayerTypeId::None", int(core::PlayerTypeId::None), 0},
        {"PlayerTypeId::Human", int(core::PlayerTypeId::Human), 1},
        {"PlayerTypeId::AI", int(core::PlayerTypeId::AI), 2},
        {"UnitType::Unknown", int(core::UnitType::Unknown), -1},
        {"UnitType::Rifleman", int(core::UnitType::Rifleman), 0},
        {"UnitType::Gunner", int(core::UnitType::Gunner), 1},
        {"UnitType::Grenadier", int(core::UnitType::Grenadier), 2},
        {"UnitType::Rocketman", int(core::UnitType::Rocketman), 3},
        {"UnitType::Flamer", int(core::UnitType::Flamer), 4},
        {"UnitRank::Unknown", int(core::UnitRank::Unknown), -1},
        {"UnitRank::Rank1", int(core::UnitRank::Rank1), 1},
        {"UnitRank::Rank2", int(core::UnitRank::Rank2), 2},
        {"UnitRank::Rank3", int(core::UnitRank::Rank3), 3},
        {"ExpertiseSetting::Unknown", int(core::ExpertiseSetting::Unknown), -1},
        {"ExpertiseSetting::Friendly", int(core::ExpertiseSetting::Friendly), 0},
        {"ExpertiseSetting::Normal", int(core::ExpertiseSetting::Normal), 1},
        {"ExpertiseSetting::Aggressive", int(core::ExpertiseSetting::Aggressive), 2},
        {"ExpertiseSetting::Elite", int(core::ExpertiseSetting::Elite), 3},
        {"ExpertiseSetting::Max", int(core::ExpertiseSetting::Max), 4},
        {"MapTypeId::None", int(core::MapTypeId::None), -1},
        {"MapTypeId::Free", int(core::MapTypeId::Free), 0},
        {"MapTypeId::Premium", int(core::MapTypeId::Premium), 1},
        {"PlayerInputModeId::None", int(core::PlayerInputModeId::None), -1},
        {"PlayerInputModeId::Move", int(core::PlayerInputModeId::Move), 0},
        {"PlayerInputModeId::Combat", int(core::PlayerInputModeId::Combat), 1},
        {"PlayerInputModeId::Tool", int(core::PlayerInputModeId::Tool), 2},
        {"CompetitionGameType::None", int(core::CompetitionGameType::None), -1},
        {"CompetitionGameType::Campaign", int(core::CompetitionGameType::Campaign), 0},
        {"CompetitionGameType::PvAI", int(core::CompetitionGameType::PvAI), 1},
        {"CompetitionGameType::PvAIvAI", int(core::CompetitionGameType::PvAIvAI), 2},
        {"CompetitionGameType::PvAIvAIvAI", int(core::CompetitionGameType::PvAIvAIvAI), 3},
        {"ImpactMaterialId::Unknown", int(core::ImpactMaterialId::Unknown), -1},
        {"ImpactMaterialId::Dirt", int(core::ImpactMaterialId::Dirt), 0},
        {"ImpactMaterialId::Concrete", int(core::ImpactMaterialId::Concrete), 1},
        {"ImpactMaterialId::Wood", int(core::ImpactMaterialId::Wood), 2},
        {"ImpactMaterialId::Metal", int(core::ImpactMaterialId::Metal), 3},
        {"ClientSate::Unknown", int(core::ClientSate::Unknown), -1},
        {"ClientSate::NotReady", int(core::ClientSate::NotReady), 0},
        {"ClientSate::Ready", int(core::ClientSate::Ready), 1},
        {"StaminaAnimationId::Expand", int(core::StaminaAnimationId::Expand), 0},
        {"StaminaAnimationId::Contract", int(core::StaminaAnimationId::Contract), 1},
    };
    // EXPECT lets the loop go on after a mismatch, so one run reports every number that is off.
    for (const EnumValue& value : values)
        EXPECT_EQ(value.actual, value.expected) << value.name;
}

// Unit names, powerup categories and error texts are the values' names.
TEST(Interfaces, EnumNamesReadAndWriteExactly) {
    // Writes each name and reads it back. Unknown is a name like the others, so a text that cannot
    // be read must give nullopt and not Unknown, or the two cases would blur.
    for (core::UnitType type :
         {core::UnitType::Unknown, core::UnitType::Rifleman, core::UnitType::Gunner,
          core::UnitType::Grenadier, core::UnitType::Rocketman, core::UnitType::Flamer}) {
        EXPECT_EQ(core::ParseUnitType(core::UnitTypeName(type)), type) << core::UnitTypeName(type);
    }
    // The same round trip for input modes, where None is a readable name too.
    for (core::PlayerInputModeId id : {core::PlayerInputModeId::None, core::PlayerInputModeId::Move,
                                       core::PlayerInputModeId::Combat, core::PlayerInputModeId::Tool}) {
        EXPECT_EQ(core::ParsePlayerInputModeId(core::PlayerInputModeIdName(id)), id)
            << core::PlayerInputModeIdName(id);
    }
    // A round trip would also pass if writing and reading shared a wrong name, so one name is
    // compared with its literal text.
    EXPECT_EQ(core::UnitTypeName(core::UnitType::Flamer), "Flamer");
    // Reading forgives nothing: a small first letter or a trailing space is enough to fail.
    EXPECT_EQ(core::ParseUnitType("flamer"), std::nullopt);
    EXPECT_EQ(core::ParseUnitType("Flamer "), std::nullopt);
    EXPECT_EQ(core::ParsePlayerInputModeId("tool"), std::nullopt);
    EXPECT_EQ(core::ParsePlayerInputModeId(""), std::nullopt);
    EXPECT_EQ(core::GameTypeIdName(core::GameTypeId::ScenarioEditor), "ScenarioEditor");
    // A number without a name, as a stored or received value may be, reads as its digits.
    EXPECT_EQ(core::GameTypeIdName(static_cast<core::GameTypeId>(9)), "9");
    // The digits keep their sign, so a negative number without a name stays distinct from its
    // positive twin.
    EXPECT_EQ(core::UnitTypeName(static_cast<core::UnitType>(-7)), "-7");
    EXPECT_EQ(core::PlayerInputModeIdName(static_cast<core::PlayerInputModeId>(12)), "12");
}

TEST(Interfaces, CurrenciesKeepKeysAndNames) {
    const core::CommandPoints commandPoints(12);
    // A currency built without an amount starts at 0.
    const core::Gold gold;
    const core::PVPCurrency pvp(3);
    EXPECT_EQ(commandPoints.Key, "command_points");
    EXPECT_EQ(commandPoints.GetName(), "Command Points");
    EXPECT_EQ(commandPoints.Value, 12);
    EXPECT_EQ(gold.Key, "gold");
    EXPECT_EQ(gold.GetName(), "Gold");
    EXPECT_EQ(gold.Value, 0);
    EXPECT_EQ(pvp.Key, "pvp_currency");
    // The displayed name need not resemble the key, so code that looks a currency up has to use
    // Key.
    EXPECT_EQ(pvp.GetName(), "King's Shilling");
}

TEST(Interfaces, CurrencyTextHasAtLeastThreeDigits) {
    // The padding counts digits and not characters, so the sign comes on top: -5 becomes "-005",
    // four characters long. Longer numbers are not cut. INT_MIN is the hard case, because its
    // magnitude does not fit an int and plain negation would overflow before a digit is written.
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "000"},
        {7, "007"},
        {42, "042"},
        {999, "999"},
        {1234, "1234"},
        {-5, "-005"},
        {-123, "-123"},
        {INT_MAX, "2147483647"},
        {INT_MIN, "-2147483648"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(core::Gold(value).ToString(), text) << value;
}

TEST(Interfaces, CurrencySumsHaveNoFloorAndDoNotWrap) {
    core::CommandPoints points(10);
    // The helpers change the object they are given, so the steps add up: 10 plus 5 is 15, minus 20
    // is -5, plus -3 is -8. A balance may go below zero, and a negative amount is accepted.
    core::Currency::AddValue(points, 5);
    EXPECT_EQ(points.Value, 15);
    core::Currency::SubstractValue(points, 20);
    EXPECT_EQ(points.Value, -5);
    core::Currency::AddValue(points, -3);
    EXPECT_EQ(points.Value, -8);

    // The true sum lies nine above INT_MAX, so the value stops at the limit. Signed overflow is
    // undefined in C++, so the sum must be limited before it is stored in an int.
    core::Gold rich(INT_MAX - 1);
    core::Currency::AddValue(rich, 10);
    EXPECT_EQ(rich.Value, INT_MAX);
    // The mirror case: nine below INT_MIN, held at the lower limit.
    core::Gold poor(INT_MIN + 1);
    core::Currency::SubstractValue(poor, 10);
    EXPECT_EQ(poor.Value, INT_MIN);
    // Taking INT_MIN from 0 gives 2147483648, one more than an int can hold. Subtracting by adding
    // the negated amount would already overflow at the negation, so this case guards against that
    // shortcut.
    core::Gold none(0);
    core::Currency::SubstractValue(none, INT_MIN);
    EXPECT_EQ(none.Value, INT_MAX);
}

TEST(Interfaces, FindCurrencyTakesTheFirstExactKey) {
    auto first = std::make_shared<core::Gold>(1);
    auto second = std::make_shared<core::Gold>(2);
    auto points = std::make_shared<core::CommandPoints>(3);
    // The list opens with a null entry, which the search must step over and not dereference. It
    // also holds gold twice, so comparing pointers shows which of the two was found.
    const std::vector<std::shared_ptr<core::Currency>> all = {nullptr, points, first, second};
    EXPECT_EQ(core::Currency::FindCurrency(all, "gold"), first);
    EXPECT_EQ(core::Currency::FindCurrency(all, "command_points"), points);
    // Keys are compared with case, and a key that is absent gives a null pointer, so a caller has
    // to check the result.
    EXPECT_EQ(core::Currency::FindCurrency(all, "Gold"), nullptr);
    EXPECT_EQ(core::Currency::FindCurrency(all, "pvp_currency"), nullptr);
    EXPECT_EQ(core::Currency::FindCurrency({}, "gold"), nullptr);
}

TEST(Interfaces, PowerupRecordsShareTheirCosts) {
    core::PowerupMetadata record;
    record.Id = "combat_damage_boost";
    record.Costs = {std::make_shared<core::Gold>(5)};
    core::PowerupCollection table;
    // push_back copies the record, but Costs holds shared pointers, so the copy and the original
    // name the same Gold. Raising it from 5 to 6 through the table therefore shows in the record
    // as well. Code that wants a price of its own must clone the currency, not just the record.
    table.Powerups.push_back(record);
    core::Currency::AddValue(*table.Powerups[0].Costs[0], 1);
    EXPECT_EQ(record.Costs[0]->Value, 6);
    // Fields the test left unset must read as 0 and not as leftover memory.
    EXPECT_EQ(record.XPTier, 0);
    EXPECT_EQ(record.Cooldown, 0);
}

TEST(Interfaces, BoundingBoxIsValidOnlyWhenBuilt) {
    const core::BoundingBox none;
    // The blank box has its center at the origin, which could pass for a real place. Valid is what
    // tells the two apart, so it should be read before the coordinates.
    EXPECT_FALSE(none.Valid);
    EXPECT_EQ(none.center, (core::Vector3{0, 0, 0}));

    // The center is stored as given and not worked out: the midpoint of top and bottom would be
    // (0, 0, 0), yet the box reports (0, 1, 0).
    const core::BoundingBox box({0, 1, 0}, {0, 1, 0}, {0, -1, 0}, {-2, 0, 0}, {2, 0, 0});
    EXPECT_TRUE(box.Valid);
    EXPECT_EQ(box.center, (core::Vector3{0, 1, 0}));
    EXPECT_EQ(box.top, (core::Vector3{0, 1, 0}));
    EXPECT_EQ(box.bottom, (core::Vector3{0, -1, 0}));
    EXPECT_EQ(box.left, (core::Vector3{-2, 0, 0}));
    EXPECT_EQ(box.right, (core::Vector3{2, 0, 0}));

    const core::CoverCell cell("wall_0_1", box);
    EXPECT_EQ(cell.id, "wall_0_1");
    EXPECT_EQ(cell.GetCell(), box);
    // A cell made without a box hands out an invalid one, so the check on Valid applies to cells
    // too.
    EXPECT_FALSE(core::CoverCell().GetCell().Valid);
}

TEST(Interfaces, RecordsStartAsNone) {
    // None is -1 because 0 is a usable team id; a default of 0 would silently point at the first
    // team.
    EXPECT_EQ(core::TurnEventArgs{}.ActiveTeamId, -1);
    EXPECT_EQ(core::RoundEventArgs{}.RoundsCompleted, 0);
    const core::GameEventArgs game;
    EXPECT_TRUE(game.id.empty());
    EXPECT_EQ(game.campaignId, -1);
    EXPECT_EQ(game.missionId, -1);
    // The handle starts empty, so a listener can test it before use.
    EXPECT_FALSE(core::SpawnEventArgs{}.Unit);

    // A blank preset is not all zeros: squadMultiplier starts at 1, which leaves whatever it
    // multiplies unchanged, while the other factors start at 0. The valid flag stays false until
    // the preset is filled in.
    const core::ExpertiseConfig preset;
    EXPECT_FALSE(preset.valid);
    EXPECT_EQ(preset.expertise, core::ExpertiseSetting::Unknown);
    EXPECT_EQ(preset.squadMultiplier, 1.0f);
    EXPECT_EQ(preset.formationCountMultiplier, 0.0f);
    EXPECT_EQ(preset.deployUnitRatioModifier, 0.0f);
    EXPECT_EQ(preset.coverCellMultiplier, 0);

    const core::stage_helpers::UserChatSettings chat;
    // One check covers the four switches and fails if any of them starts switched on.
    EXPECT_FALSE(chat.ShowAppChat || chat.ShowLobbyChat || chat.ShowRoomChat || chat.HideChannelNames);

    const core::ScenarioContext scenario;
    EXPECT_TRUE(scenario.units.empty() && scenario.bases.empty());
    EXPECT_EQ(core::TeamBaseContext{}.ownerTeamId, -1);
}

TEST(Interfaces, GuidsAreRandomVersionFourAndRepeatWithTheSeed) {
    const core::Guid empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.ToString(), "00000000-0000-0000-0000-000000000000");

    // The fixed seed yields the same hundred ids on each run, so the test cannot fail now and then
    // by chance.
    base::Random random(7);
    std::set<core::Guid> seen;
    for (int i = 0; i < 100; ++i) {
        const core::Guid id = core::Guid::New(random);
        EXPECT_FALSE(id.IsEmpty());
        const std::string text = id.ToString();
        // 32 hex digits and 4 dashes make 36. ASSERT ends the test here because the lines below
        // index fixed places in the text, which a shorter one might not have.
        ASSERT_EQ(text.size(), 36u);
        for (std::size_t c = 0; c < text.size(); ++c) {
            // The groups are 8, 4, 4, 4 and 12 digits long, so the dashes fall at 8, then 13, 18
            // and 23, five apart.
            if (c == 8 || c == 13 || c == 18 || c == 23)
                EXPECT_EQ(text[c], '-') << text;
            else
                EXPECT_NE(std::string("0123456789abcdef").find(text[c]), std::string::npos) << text;
        }
        // The digit after the second dash is the version, here 4 for a random id.
        EXPECT_EQ(text[14], '4') << text;
        // The digit after the third dash carries the variant. Its two top bits are 1 and 0, which
        // leaves 8, 9, a and b as possible values.
        EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos) << text;
        seen.insert(id);
    }
    // A set drops duplicates, so a size of 100 means that no id came up twice.
    EXPECT_EQ(seen.size(), 100u);

    // New() must draw on nothing but the generator it is given: two generators seeded with 21 give
    // the same first id, one seeded with 22 another. A clock or a global source mixed in would
    // break the first check.
    base::Random first(21);
    base::Random second(21);
    base::Random other(22);
    const core::Guid id = core::Guid::New(first);
    EXPECT_EQ(core::Guid::New(second), id);
    EXPECT_NE(core::Guid::New(other), id);
}

// A health holder that is also networked lists both interfaces, as unit health does;
// the shared parts must be one, or handing it on as one of them is ambiguous.
class NetworkedHealth : public base::Trackable,
                        public core::IUnitDestructHelper,
                        public core::INetworkDestructibleHelper {
public:
    int GetInstanceId() override { return 4; }
    float GetHealth() override { return health; }
    float GetResistivity() override { return 0; }
    // Changes the number and raises no event; whoever calls it must follow up with
    // HandleHealthChanged(). There is no floor, so health can fall below zero, which is why
    // HealthDepleted() tests for zero or less.
    void ApplyDamage(float damage) override { health -= damage; }
    void AddHealth(float delta) override { health += delta; }
    void ResetHealth() override { health = 100; }
    bool HealthDepleted() override { return health <= 0; }
    // Passes the given value on to the listeners. It does not touch health and ignores the second
    // argument, so the caller has to hand in the current health.
    void HandleHealthChanged(float value, float) override { OnHealthChanged().Raise(value); }
    void HandleDestroy() override {}
    void HandleDoDestruct() override {}
    core::Vector3 GetPosition() override { return {}; }
    core::HealthChangedEventHandler& OnHealthChanged() override { return onHealthChanged; }
    core::DestructEventHandler& OnDestruct() override { return onDestruct; }
    int GetNetworkId() override { return 11; }
    void TransferOwner(int) override {}
    bool IsMine() override { return true; }

    float health = 100;
    core::HealthChangedEventHandler onHealthChanged;
    core::DestructEventHandler onDestruct;
};

TEST(Interfaces, ExtendedInterfacesShareOneBase) {
    auto health = std::make_unique<NetworkedHealth>();
    // The unique_ptr owns the object; the Refs made from it here merely point at it and do not
    // keep it alive.
    base::Ref<core::IUnitDestructHelper> unitPart(health.get());
    base::Ref<core::IDestructibleHelper> asHolder = unitPart;
    // As() goes from the plain health interface to the networked one, which the static type of
    // asHolder does not mention, so the answer depends on the object behind it.
    base::Ref<core::INetworkDestructibleHelper> networked = asHolder.As<core::INetworkDestructibleHelper>();
    // ASSERT ends the test before networked is dereferenced, should the object not be reached
    // through that interface.
    ASSERT_TRUE(networked);
    EXPECT_EQ(networked->GetNetworkId(), 11);

    float heard = 0;
    // The listener writes to a local variable, so the event must not outlive this scope; the reset
    // below destroys it in time.
    asHolder->OnHealthChanged().Add([&](float value) { heard = value; });
    // Damage goes in through one handle, health is read through the second and the event is heard
    // through the third. Hearing 100 minus 30, that is 70, shows that the three reach one object.
    networked->ApplyDamage(30);
    unitPart->HandleHealthChanged(unitPart->GetHealth(), -30);
    EXPECT_EQ(heard, 70);

    // Destroying the object empties the Refs that point at it, so a holder can test its handle
    // afterwards and does not meet a dangling pointer.
    health.reset();
    EXPECT_FALSE(asHolder);
    EXPECT_FALSE(networked);
}

}  // namespace
