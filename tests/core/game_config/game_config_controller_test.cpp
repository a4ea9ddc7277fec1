/*
 * Covers the difficulty presets, the per-team difficulty settings built on them and the choice of
 * leaderboard category. Settings are stored by team id and resolved to a preset when asked for, so
 * an id without an entry and an entry without a preset give different answers. The category
 * depends only on the game type and the player slots, and needs no controller object.
 */
#include "core/game_config/game_config_controller.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

namespace core = varnholt::kestrane::core;
using core::ExpertiseSetting;
using core::PlayerTypeId;

// A setting without a preset, even a number outside the enumeration, gets a record whose valid
// flag is false. Callers can tell it from a real preset by that flag alone.
TEST(ExpertisePresets, FourPresetsAndADefaultRecordForAnythingElse) {
    const core::ExpertiseController presets;
    const core::ExpertiseConfig expected[] = {
        {true, ExpertiseSetting::Friendly, 0.25f, 0.3f, 0.35f, 1},
        {true, ExpertiseSetting::Normal, 1.0f, 0.66f, 0.67f, 1},
        {true, ExpertiseSetting::Aggressive, 2.0f, 1.0f, 0.67f, 3},
        {true, ExpertiseSetting::Elite, 2.0f, 1.33f, 0.67f, 5},
    };
    for (const auto& preset : expected)
        EXPECT_EQ(presets.GetExpertiseConfig(preset.expertise), preset);
    EXPECT_EQ(core::ExpertiseController::GetEliteExpertiseConfig(), expected[3]);

    const core::ExpertiseConfig none{false, ExpertiseSetting::Unknown, 1.0f, 0, 0, 0};
    EXPECT_EQ(core::ExpertiseController::GetDefaultConfig(), none);
    for (auto setting : {ExpertiseSetting::Unknown, ExpertiseSetting::Max, static_cast<ExpertiseSetting>(9)})
        EXPECT_EQ(presets.GetExpertiseConfig(setting), none);
}

TEST(GameConfigController, DifficultiesPerAITeam) {
    core::GameConfigController config;
    // A team nobody configured plays at Normal, with a valid record.
    EXPECT_EQ(config.GetExpertiseConfig(2).expertise, ExpertiseSetting::Normal);  // no entry
    config.SetExpertise(2, ExpertiseSetting::Friendly);
    config.SetExpertise(2, ExpertiseSetting::Elite);  // overwritten
    EXPECT_EQ(config.GetExpertiseConfig(2).expertise, ExpertiseSetting::Elite);
    // Max is stored but has no preset, so the lookup gives the invalid default record and does not
    // fall back to Normal.
    config.SetExpertise(3, ExpertiseSetting::Max);
    EXPECT_FALSE(config.GetExpertiseConfig(3).valid);

    // A slot's position is its team id: here only team 1 is an AI, and in the next list teams 1
    // and 2 are.
    const std::vector<PlayerTypeId> oneAI = {PlayerTypeId::Human, PlayerTypeId::AI, PlayerTypeId::None,
                                             PlayerTypeId::None};
    const std::vector<PlayerTypeId> twoAI = {PlayerTypeId::Human, PlayerTypeId::AI, PlayerTypeId::AI,
                                             PlayerTypeId::None};
    const std::vector<PlayerTypeId> noAI = {PlayerTypeId::Human, PlayerTypeId::Human, PlayerTypeId::None,
                                            PlayerTypeId::None};
    // The shared difficulty exists only if the AI teams agree. Team 1 falls back to Normal and
    // team 2 is Elite, so the answer is Unknown until team 1 is set to Elite too.
    EXPECT_EQ(config.GetTeamsExpertise(twoAI), ExpertiseSetting::Unknown);  // Normal (no entry) and Elite
    config.SetExpertise(1, ExpertiseSetting::Elite);
    EXPECT_EQ(config.GetTeamsExpertise(twoAI), ExpertiseSetting::Elite);
    EXPECT_EQ(config.GetTeamsExpertise(oneAI), ExpertiseSetting::Elite);
    // Without an AI slot there is nothing to agree on, so stored settings for teams 1 to 3 have no
    // influence.
    EXPECT_EQ(config.GetTeamsExpertise(noAI), ExpertiseSetting::Unknown);

    EXPECT_EQ(config.GetCampaignId(), 0);
    EXPECT_EQ(config.GetMapSceneName(), "map_0");
    // After a reset the ids are -1, not the 0 a new controller reports for the campaign, so a
    // reset configuration differs from a new one.
    config.Reset();
    EXPECT_EQ(config.GetCampaignId(), -1);
    EXPECT_EQ(config.GetMissionId(), -1);
}

// A match counts only with exactly one human and at least one AI. The number of AIs picks the
// category, wherever they sit and whatever empty slots lie between them.
TEST(GameConfigController, LeaderboardCategory) {
    using core::CompetitionGameType;
    using core::GameTypeId;
    constexpr auto H = PlayerTypeId::Human, A = PlayerTypeId::AI, N = PlayerTypeId::None;
    struct Case {
        GameTypeId type;
        std::vector<PlayerTypeId> slots;
        CompetitionGameType expected;
    };
    // A campaign has its category even with four empty slots, whereas multiplayer and tutorial
    // games have none even with the slots of a valid match.
    const Case cases[] = {
        {GameTypeId::Match, {H, A, A, A}, CompetitionGameType::PvAIvAIvAI},
        {GameTypeId::Match, {A, H, N, N}, CompetitionGameType::PvAI},
        {GameTypeId::Match, {H, A, N, A}, CompetitionGameType::PvAIvAI},
        {GameTypeId::Match, {H, H, A, N}, CompetitionGameType::None},
        {GameTypeId::Match, {H, N, N, N}, CompetitionGameType::None},
        {GameTypeId::Multiplayer, {H, A, N, N}, CompetitionGameType::None},
        {GameTypeId::Campaign, {N, N, N, N}, CompetitionGameType::Campaign},
        {GameTypeId::Tutorial, {H, A, N, N}, CompetitionGameType::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(core::GameConfigController::GetCompetitionGameType(c.type, c.slots), c.expected)
            << core::GameTypeIdName(c.type) << " " << testing::PrintToString(c.slots);
}

}  // namespace
