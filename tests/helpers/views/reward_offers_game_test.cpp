// The in-game video offers in a match on the shipped arena: each finds its candidate in
// the running game and grants what its button promises; and the campaign revive after a
// knock-out: a watched video brings the team back, one closed early or one that cannot
// start counts as refused.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/destruction/i_destructible_helper.h"
#include "core/non_player_actions/i_unit_drop_fly_over_helper.h"
#include "core/resources/i_resource_helper.h"
#include "core/teams/i_team_helper.h"
#include "core/unit/i_unit_helper.h"
#include "helpers/views/game_result_view_helper.h"
#include "helpers/views/game_result_views.h"
#include "helpers/views/revive_reward_view_helper.h"
#include "helpers/views/reward_video_offers.h"
#include "in_game_views.h"
#include "services/adverts/adverts.h"
#include "stage/ui/button.h"
#include "stage/world/scenes.h"
#include "views_game.h"

namespace {

namespace core = varnholt::kestrane::core;
namespace helpers = varnholt::kestrane::core::stage_helpers;

class RewardOffers : public views_game::ViewsMatch {
protected:
    base::Ref<core::ITeamHelper> Player() { return turns->GetPlayerTeam(); }
    int LivingUnits() {
        int n = 0;
        for (auto& unit : Player()->GetTeamUnits())
            n += unit && unit->Validate() ? 1 : 0;
        return n;
    }
    /// Ticks until the aircraft is back and the units have landed, at most a minute.
    void UntilTheAircraftIsBack(core::IUnitDropFlyOverHelper& aircraft) {
        for (int i = 0; i < 60 * 60 && !(i > 30 && !aircraft.IsRunning()); ++i)
            Tick();
        Tick(5 * 60);
    }
};

TEST_F(RewardOffers, EachOfferFindsItsCandidateAndGrantsItsReward) {
    StartMatch(1);
    auto* resources = stage.FindObjectOfType<helpers::ResourceRewardVideoHelper>();
    auto* health = stage.FindObjectOfType<helpers::UnitHealthRewardVideoHelper>();
    auto* drop = stage.FindObjectOfType<helpers::UnitRewardVideoHelper>();
    ASSERT_TRUE(resources && health && drop);
    base::Ref<core::ITeamHelper> team = Player();

    // Resources: none is short while the team is rich; spent down, one is, and the reward
    // adds exactly 5 to it and shows on the view of that resource.
    for (auto& resource : team->GetResourcesAll())
        team->AddResourceDelta(resource->GetResourceName(), 500);
    EXPECT_FALSE(resources->Validate());
    for (auto& resource : team->GetResourcesAll())
        team->AddResourceDelta(resource->GetResourceName(), -resource->GetValue());
    // Each short resource can be the one offered, the last of the team's too.
    std::set<std::string> drawn;
    for (int i = 0; i < 40 && drawn.size() < 2; ++i) {
        ASSERT_TRUE(resources->Validate());
        drawn.insert(resources->lowResource->GetResourceName());
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"oil", "provisions"}));
    ASSERT_TRUE(resources->Validate());
    const std::string name = resources->lowResource->GetResourceName();
    helpers::RewardVideoViewHelper* view =
        name == "oil" ? resources->oilRewardVideoView.Get() : resources->provisionsRewardVideoView.Get();
    ASSERT_NE(view, nullptr) << name;
    resources->ShowRewardVideoView();
    Tick();
    EXPECT_TRUE(view->Owner().ActiveInHierarchy());
    resources->ApplyReward();
    EXPECT_EQ(team->GetResource(name)->GetValue(), 5);
    resources->HideRewardVideoView();
    EXPECT_FALSE(view->Owner().ActiveInHierarchy());

    // Health: a whole unit is no candidate; one hurt to 65 or less is healed to full.
    base::Ref<core::IUnitHelper> unit = team->GetTeamUnits().front();
    EXPECT_FALSE(health->Validate());
    unit->GetDestructibleHelper()->AddHealth(-40);
    ASSERT_LE(unit->GetDestructibleHelper()->GetHealth(), 65.0f);
    ASSERT_TRUE(health->Validate());
    EXPECT_EQ(health->GetActiveUnit().Get(), unit.Get());
    health->ApplyReward();
    EXPECT_FLOAT_EQ(unit->GetDestructibleHelper()->GetHealth(), 100.0f);

    // The drop: the team's one unit stands alone; the aircraft brings a rifleman near it.
    ASSERT_TRUE(drop->unitDropAction);
    ASSERT_TRUE(drop->Validate());
    const int before = LivingUnits();
    int landed = 0;
    drop->OnUnitSpawn.Add(*drop, [&](base::Ref<core::IUnitHelper> u) {
        ++landed;
        EXPECT_EQ(u->GetTeamId(), team->GetTeamId());
    });
    drop->ApplyReward();
    Tick(2);
    EXPECT_TRUE(drop->unitDropAction->IsRunning());
    UntilTheAircraftIsBack(*drop->unitDropAction);
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(LivingUnits(), before + 1);
    EXPECT_EQ(team->GetTeamUnits().back()->GetName(), "Rifleman");
}

TEST_F(RewardOffers, TheAircraftsOtherFlightsBringNoRewardUnit) {
    StartMatch(1);
    auto* drop = stage.FindObjectOfType<helpers::UnitRewardVideoHelper>();
    ASSERT_TRUE(drop && drop->unitDropAction);
    const int before = LivingUnits();
    // A flight that no watched video asked for, as the arena's own paratroopers use.
    drop->unitDropAction->StartFlyOver({20, 0, 20});
    UntilTheAircraftIsBack(*drop->unitDropAction);
    EXPECT_EQ(LivingUnits(), before);
}

/// A campaign battle of one figure a side, with the game's advert cards, whose player's
/// team has just lost its last figure.
class ReviveInCampaign : public testing::Test {
protected:
    void SetUp() override {
        stage.Log().ClearSinks();
        shipped_arena::AddContent(stage);
        stage.Get<services::Adverts>().Initialise(false);
        stage.Instantiate("adverts/servers");
        game::BattleSettings settings;
        settings.arenaScene = shipped_arena::kScene;
        settings.gameType = core::GameTypeId::Campaign;
        settings.gameMode = core::GameModeId::Campaign;
        settings.startUnitCount = 1;
        battle.Start(settings);
        for (int i = 0; i < 900 && !battle.IsRunning(); ++i)
            Tick();
        ASSERT_TRUE(battle.IsRunning()) << Errors();
        turns = battle.Manager()->GetTurnControllerHelper();
        team = turns->GetPlayerTeam();
        revive = stage.FindObjectOfType<helpers::ReviveRewardViewHelper>(true);
        result = stage.FindObjectOfType<helpers::GameResultViewHelper>(true);
        ASSERT_TRUE(team && revive && result);
        ASSERT_TRUE(stage.Get<services::Adverts>().Rewarded().IsAdReady());
        // Shot down, as in a fight: the last figure's health runs out.
        for (auto& unit : team->GetTeamUnits())
            if (unit && unit->Validate())
                unit->GetDestructibleHelper()->ApplyDamage(1000);
        for (int i = 0; i < 600 && !revive->Owner().ActiveInHierarchy(); ++i)
            Tick();
        ASSERT_TRUE(revive->Owner().ActiveInHierarchy()) << Errors();
        ASSERT_TRUE(team->GetPendingTeamRevival());
    }
    void TearDown() override { EXPECT_TRUE(shipped_arena::UnexpectedErrors(stage).empty()) << Errors(); }
    std::string Errors() { return shipped_arena::Joined(shipped_arena::UnexpectedErrors(stage)); }
    void Tick(int frames = 1) { in_game_views::Tick(stage, frames); }
    bool LoseViewShows() {
        return result->loseViewHelper && result->loseViewHelper->Owner().ActiveInHierarchy();
    }

    ::stage::Stage stage{shipped_arena::Options()};
    game::ConfiguredBattle battle{stage};
    helpers::TurnControllerHelper* turns = nullptr;
    base::Ref<core::ITeamHelper> team;
    helpers::ReviveRewardViewHelper* revive = nullptr;
    helpers::GameResultViewHelper* result = nullptr;
};

TEST_F(ReviveInCampaign, AWatchedVideoBringsTheTeamBackWithARifleman) {
    EXPECT_FALSE(LoseViewShows());
    revive->button->Click();
    Tick(9 * 60);  // the card counts down in real seconds and pays at its end
    EXPECT_FALSE(revive->Owner().ActiveInHierarchy());
    EXPECT_TRUE(revive->RewardApplied());
    EXPECT_FALSE(team->GetPendingTeamRevival());
    EXPECT_TRUE(team->IsActiveInGame());
    EXPECT_TRUE(battle.IsRunning());
    EXPECT_FALSE(LoseViewShows());
    int riflemen = 0;
    for (auto& unit : team->GetTeamUnits())
        riflemen += unit && unit->Validate() && unit->GetName() == "Rifleman" ? 1 : 0;
    EXPECT_EQ(riflemen, 1);
}

TEST_F(ReviveInCampaign, AVideoClosedEarlyEndsTheGameInDefeat) {
    revive->button->Click();
    Tick(60);
    stage.Get<services::Adverts>().CloseCard();
    Tick(60);
    EXPECT_FALSE(revive->RewardApplied());
    EXPECT_FALSE(team->GetPendingTeamRevival());
    EXPECT_TRUE(LoseViewShows());
    EXPECT_FALSE(battle.IsRunning());
}

TEST(ReviveOffer, AVideoThatCannotStartCountsAsRefused) {
    struct Case {
        const char* name;
        bool adServer;  // one whose video has not loaded yet
    };
    for (const Case c : {Case{"no ad server", false}, Case{"no video loaded", true}}) {
        SCOPED_TRACE(c.name);
        ::stage::Stage stage(shipped_arena::Options());
        std::string ads = c.adServer ? R"(, {"template": "adverts/servers"})" : "";
        stage.GetScenes().LoadFromText("revive", R"({"objects": [{"name": "Canvas", "components": [
            {"type": "RectTransform"}, {"type": "Canvas"}], "children": [
            {"name": "Revive", "components": [{"type": "RectTransform"}, {"type": "Image"},
              {"type": "ReviveRewardViewHelper", "fields": {"button": "Canvas/Revive/Button",
                "countDownText": "Canvas/Revive/Count", "reviveRewardVideoHelper": "Canvas/Revive"}},
              {"type": "ReviveRewardVideoHelper"}],
             "children": [{"name": "Count", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
                          {"name": "Button", "components": [{"type": "RectTransform"}, {"type": "Image"},
                                                            {"type": "Button"}]}]}]})" +
                                                     ads + "]}");
        auto* view = stage.FindObjectOfType<helpers::ReviveRewardViewHelper>(true);
        ASSERT_NE(view, nullptr);
        std::vector<bool> countdown, applied;
        view->Show([&](bool v) { countdown.push_back(v); }, [&](bool v) { applied.push_back(v); });
        view->button->Click();
        EXPECT_EQ(applied, std::vector<bool>{false});
        EXPECT_FALSE(view->Owner().ActiveInHierarchy());
        // Its countdown was stopped: no second answer comes.
        in_game_views::Tick(stage, 6 * 60);
        EXPECT_TRUE(countdown.empty());
        EXPECT_EQ(applied.size(), 1u);
        EXPECT_FALSE(view->RewardApplied());
    }
}

}  // namespace
