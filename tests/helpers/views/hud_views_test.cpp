// The HUD's views in the shipped "game_gui" scene, on games on the shipped Forest
// arena driven by the mouse: the resource counters and the experience bar follow the
// game, the morale strip shows a maintain-morale game, the minimap sends the camera
// where it is tapped, a timed weapon's marker counts down, and the reset button
// glides the camera back.

#include <gtest/gtest.h>

#include <cctype>

#include "support/mouse_drag.h"

#include "../games/shipped_arena.h"
#include "core/game_controller/game_mode_id.h"
#include "core/teams/i_team_helper.h"
#include "core/unit/i_unit_helper.h"
#include "core/views/game_resource_view_controller.h"
#include "core/views/player_experience_view_controller.h"
#include "game/battle/configured_battle.h"
#include "helpers/bases/team_base_helper.h"
#include "helpers/camera/camera_helper.h"
#include "helpers/camera/camera_orbit_zoom_pan_helper.h"
#include "helpers/camera/camera_target_helper.h"
#include "helpers/experience/player_experience_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/morale/team_morale_meter_manager_helper.h"
#include "helpers/non_player_actions/timed_combat_action.h"
#include "helpers/non_player_actions/timed_combat_action_inl.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "helpers/user_data/user_data_helper.h"
#include "helpers/views/camera_reset_view_helper.h"
#include "helpers/views/maintain_morale_view_helper.h"
#include "helpers/views/mini_map_view_helper.h"
#include "helpers/views/non_player_action_view_helper.h"
#include "helpers/views/team_resource_view_helper.h"
#include "stage/input/input.h"
#include "stage/render/camera.h"
#include "stage/ui/button.h"
#include "stage/ui/canvas.h"
#include "stage/ui/image.h"
#include "stage/ui/rect_transform.h"
#include "stage/ui/text.h"
#include "stage/ui/ui.h"
#include "stage/world/object.h"
#include "stage/world/scenes.h"
#include "stage/world/stage.h"

namespace {

namespace core = varnholt::kestrane::core;
namespace helpers = varnholt::kestrane::core::stage_helpers;
using core::PlayerTypeId;
using varnholt::core::stage::CameraHelper;
using varnholt::core::stage::CameraOrbitZoomPanHelper;

/// An arena weapon for the test: it fights for team 0 and aims at the first unit of
/// team 1, wherever it stands; its own unit is team 0's first, far out of range, so
/// the strike itself never lands.
class TestStrike : public helpers::TimedCombatAction {
public:
    static void Describe(stage::Schema<TestStrike>& schema) { DescribeTimed(schema); }
    int GetOwner() override { return 0; }
    base::Ref<core::IUnitHelper> GetActionUnit() override { return FirstUnit(0); }
    base::Ref<core::IUnitHelper> FindTarget(const std::vector<base::Ref<core::ITargetableHelper>>&) override {
        return FirstUnit(1);
    }

private:
    base::Ref<core::IUnitHelper> FirstUnit(int team) {
        auto* manager = helpers::GameManagerHelper::Instance(GetStage());
        auto units = manager ? manager->GetTurnControllerHelper()->GetTeamUnits(team)
                             : std::vector<base::Ref<core::IUnitHelper>>{};
        return units.empty() ? nullptr : units.front();
    }
};
const bool registeredStrike = stage::RegisterComponent<TestStrike>("TestStrike");

class HudViews : public testing::Test {
protected:
    void TearDown() override { EXPECT_TRUE(shipped_arena::UnexpectedErrors(stage).empty()) << Errors(); }

    /// A game of a person against the AI (or two people), with the HUD beside the
    /// arena; `beforeHud` runs once the arena has loaded.
    void Start(core::GameModeId mode = core::GameModeId::CaptureTheBase,
               PlayerTypeId second = PlayerTypeId::AI, const std::function<void()>& beforeHud = {}) {
        stage.Log().ClearSinks();
        shipped_arena::AddContent(stage);
        game::BattleSettings settings;
        settings.arenaScene = shipped_arena::kScene;
        settings.gameMode = mode;
        settings.playerTypes = {PlayerTypeId::Human, second, PlayerTypeId::None, PlayerTypeId::None};
        settings.startUnitCount = 2;
        if (beforeHud)
            settings.guiScene.clear();  // loaded below, as the battle would, after the hook
        battle.Load(settings);
        if (beforeHud) {
            beforeHud();
            stage.GetScenes().LoadNow("game_gui", stage::LoadMode::Additive);
        }
        battle.Create();
        for (int frame = 0; frame < 900 && !battle.IsRunning(); ++frame)
            Tick();
        ASSERT_TRUE(battle.IsRunning()) << Errors();
        turns = battle.Manager()->GetTurnControllerHelper();
        camera = dynamic_cast<CameraHelper*>(battle.Manager()->GetCameraHelper().Get());
        ASSERT_NE(camera, nullptr);
        orbit = camera->GetComponent<CameraOrbitZoomPanHelper>();
    }

    std::string Errors() { return shipped_arena::Joined(shipped_arena::UnexpectedErrors(stage)); }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            stage.Tick(1.0f / 60);
    }
    stage::Object& Hud(const std::string& path) {
        stage::Object* root = stage.Find("Game GUI");
        stage::Object* object = root ? root->FindChild(path) : nullptr;
        if (!object)
            throw std::runtime_error("no HUD object " + path);
        return *object;
    }
    std::string Label(const std::string& path) { return Hud(path).GetComponent<stage::ui::Text>()->text; }
    /// The centre of a widget in screen pixels, y up.
    std::array<float, 2> ScreenCentre(stage::Object& widget) {
        stage.Get<stage::ui::Ui>().Layout();
        const auto* graphic = widget.GetComponent<stage::ui::Graphic>();
        const float scale = stage.Get<stage::ui::Ui>().ScaleOf(*graphic->RootCanvas());
        const stage::Vec2 centre = graphic->CanvasRect().Centre() * scale;
        return {centre.x, centre.y};
    }
    void Click(std::array<float, 2> at) { testing_support::MouseDrag(stage, 0, at, {0, 0}, 0); }
    stage::Vec3 TargetPosition() { return orbit->GetCameraTarget()->GetTransform().Position(); }

    stage::Stage stage{shipped_arena::Options()};
    game::ConfiguredBattle battle{stage};
    helpers::TurnControllerHelper* turns = nullptr;
    CameraHelper* camera = nullptr;
    CameraOrbitZoomPanHelper* orbit = nullptr;
};

TEST_F(HudViews, TheCountersShowTheHumanTeamsResourcesAndFollowItsSpending) {
    Start();
    ASSERT_EQ(turns->GetActiveTeamId(), 0);
    base::Ref<core::ITeamHelper> human = turns->GetTeam(0);
    const int oil = human->GetResource("oil")->GetValue();
    const int provisions = human->GetResource("provisions")->GetValue();
    EXPECT_EQ(Label("Team Resources/Oil/Value"), core::GameResourceViewController::FormatValue(oil));
    EXPECT_EQ(Label("Team Resources/Provisions/Value"),
              core::GameResourceViewController::FormatValue(provisions));

    // Spending shows at once; the AI team's resources never reach the counter.
    human->AddResourceDelta("oil", -oil + 7);
    EXPECT_EQ(Label("Team Resources/Oil/Value"), "7");
    turns->GetTeam(1)->AddResourceDelta("oil", 50);
    EXPECT_EQ(Label("Team Resources/Oil/Value"), "7");
    human->AddResourceDelta("provisions", 1234);
    EXPECT_EQ(Label("Team Resources/Provisions/Value"),
              core::GameResourceViewController::FormatValue(human->GetResource("provisions")->GetValue()));

    // Only a maintain-morale game shows the morale strip.
    EXPECT_FALSE(Hud("Morale/Strip").ActiveSelf());
}

// The bar among "game_gui"'s views, over the profile that the start-up scene brings.
TEST_F(HudViews, TheExperienceBarShowsTheTierAndTheWayToTheNext) {
    Start();
    ASSERT_TRUE(stage.FindObjectOfType<helpers::UserDataHelper>(true));
    stage::Object& bar = Hud("Experience");
    auto* experience = bar.GetComponent<helpers::PlayerExperienceHelper>();
    ASSERT_NE(experience, nullptr);
    auto* tier = bar.FindChild("Bar/Tier")->GetComponent<stage::ui::Text>();
    auto* fill = bar.FindChild("Bar/Track/Fill")->GetComponent<stage::ui::Image>();
    EXPECT_EQ(tier->text, core::PlayerExperienceViewController::FormatTier(experience->GetExperienceTier()));
    for (std::int64_t points : {150, 4000, 100000}) {
        experience->AddExperiencePoints(points);
        EXPECT_EQ(tier->text,
                  core::PlayerExperienceViewController::FormatTier(experience->GetExperienceTier()));
        EXPECT_FLOAT_EQ(fill->fillAmount, experience->GetExperienceProgress());
    }
    EXPECT_GE(experience->GetExperienceTier(), 1);
}

TEST_F(HudViews, TheMoraleStripHasABarPerTeamAsWideAsItsMorale) {
    Start(core::GameModeId::MaintainMorale);
    auto* morale = stage.FindObjectOfType<helpers::TeamMoraleMeterManagerHelper>();
    ASSERT_NE(morale, nullptr);
    ASSERT_TRUE(Hud("Morale/Strip").ActiveSelf());
    auto* view = Hud("Morale").GetComponent<helpers::MaintainMoraleViewHelper>();
    EXPECT_FLOAT_EQ(view->MeterStartWidth(), 200);  // a strip of 400 for two teams
    EXPECT_FLOAT_EQ(view->Offset(), -200);
    EXPECT_FALSE(Hud("Morale/Strip/Team 2").ActiveSelf());
    EXPECT_FALSE(Hud("Morale/Strip/Team 3").ActiveSelf());

    // The human turn's grace time: a full bar that shrinks, then none.
    Tick();
    ASSERT_GT(morale->GetWaitForHumanTime(), 0);
    EXPECT_TRUE(Hud("Morale/Grace").ActiveSelf());
    Tick(60);
    auto grace = [&] { return Hud("Morale/Grace/Bar").GetComponent<stage::ui::RectTransform>()->size.x; };
    EXPECT_NEAR(grace(), morale->GetWaitForHumanTime() * 396 / 5, 396.0f / 5 / 60 * 2);
    Tick(5 * 60);
    EXPECT_FALSE(Hud("Morale/Grace").ActiveSelf());

    // Draining now: each bar is its share times its morale, packed from the left.
    ASSERT_LT(morale->GetTeamMorale(0), 100);
    auto bar = [&](int team) {
        return Hud("Morale/Strip/Team " + std::to_string(team)).GetComponent<stage::ui::RectTransform>();
    };
    const float first = 200 * morale->GetTeamMorale(0) / 100;
    EXPECT_NEAR(bar(0)->size.x, first, 0.5f);
    EXPECT_FLOAT_EQ(bar(0)->position.x, -200);
    EXPECT_NEAR(bar(1)->position.x, -200 + first, 0.5f);
    EXPECT_NEAR(bar(1)->size.x, 200 * morale->GetTeamMorale(1) / 100, 0.5f);
    EXPECT_NEAR(Hud("Morale/Strip/Team 0/Fill").GetComponent<stage::ui::RectTransform>()->size.x, first - 2,
                0.5f);
}

TEST_F(HudViews, TheMinimapShowsEveryUnitAndBaseAndATapSendsTheCameraThere) {
    Start();
    auto* map = Hud("Minimap").GetComponent<helpers::MiniMapViewHelper>();
    stage::Object& icons = Hud("Minimap/Map/Icons");
    std::size_t units = turns->GetUnitsAll().size();
    ASSERT_GT(units, 0u);
    EXPECT_EQ(icons.Children().size(), units + turns->GetBasesAll().size());
    // The map turns with the camera and is centred on its target.
    EXPECT_NEAR(map->GetPanelAngle(), camera->GetTransform().EulerAngles().y, 1e-3f);
    const auto centre = map->IconPosition(stage::ToArray(TargetPosition()));
    EXPECT_NEAR(centre[0], 0, 1e-2f);
    EXPECT_NEAR(centre[1], 0, 1e-2f);

    // A tap 40 to the right of the centre and 30 above it.
    const auto middle = ScreenCentre(Hud("Minimap/Map"));
    const float scale = stage.Get<stage::ui::Ui>().ScaleOf(
        *Hud("Minimap/Map").GetComponent<stage::ui::Image>()->RootCanvas());
    const std::array<float, 3> wanted = map->MapToWorldPosition({40, 30});
    Click({middle[0] + 40 * scale, middle[1] + 30 * scale});
    ASSERT_TRUE(map->IsLerping());
    // A second tap during the glide changes nothing.
    Click({middle[0] - 60 * scale, middle[1] - 60 * scale});
    for (int frame = 0; frame < 600 && map->IsLerping(); ++frame)
        Tick();
    EXPECT_FALSE(map->IsLerping());
    EXPECT_NEAR(TargetPosition().x, wanted[0], 0.5f);
    EXPECT_NEAR(TargetPosition().z, wanted[2], 0.5f);

    // A tap far off the arena stops at its edge, 100 from the centre.
    map->SetMapScale(1);
    Click({middle[0] + 100 * scale, middle[1] + 100 * scale});
    for (int frame = 0; frame < 900 && map->IsLerping(); ++frame)
        Tick();
    EXPECT_LE(std::abs(TargetPosition().x), 100.01f);
    EXPECT_LE(std::abs(TargetPosition().z), 100.01f);
    EXPECT_GT(std::max(std::abs(TargetPosition().x), std::abs(TargetPosition().z)), 99.9f);

    // The zoom buttons step by a half, within 1 and 15.
    map->SetMapScale(2);
    Click(ScreenCentre(Hud("Minimap/Header/Zoom In")));
    EXPECT_FLOAT_EQ(map->GetMapScale(), 2.5f);
    Click(ScreenCentre(Hud("Minimap/Header/Zoom Out")));
    Click(ScreenCentre(Hud("Minimap/Header/Zoom Out")));
    Click(ScreenCentre(Hud("Minimap/Header/Zoom Out")));
    Click(ScreenCentre(Hud("Minimap/Header/Zoom Out")));
    EXPECT_FLOAT_EQ(map->GetMapScale(), 1);

    // A unit that goes takes its icon with it.
    base::Ref<core::IUnitHelper> unit = turns->GetTeamUnits(1).front();
    auto* component = dynamic_cast<stage::Component*>(unit.Get());
    stage.Destroy(component->Owner());
    Tick(2);
    EXPECT_EQ(icons.Children().size(), units - 1 + turns->GetBasesAll().size());
}

TEST_F(HudViews, ATimedWeaponsMarkerCountsDownOverItsTarget) {
    Start(core::GameModeId::CaptureTheBase, PlayerTypeId::Human, [this] {
        stage::Object& gun =
            stage.CreateObject("Test Strike", *stage.GetScenes().Find(shipped_arena::kScene));
        auto& strike = gun.AddComponent<TestStrike>();
        strike.timeInterval = 12;
        strike.targetTime = 10;
        strike.requiresTarget = false;
    });
    stage::Object* marker = Hud("Non Player Actions").FindChild("Test Strike");
    ASSERT_NE(marker, nullptr);
    ASSERT_NE(marker->GetComponent<helpers::NonPlayerActionViewHelper>(), nullptr);
    auto* ring = marker->FindChild("Ring")->GetComponent<stage::ui::Image>();
    // The Forest's supply truck picks no target: its marker never shows.
    stage::Object* truck = Hud("Non Player Actions").FindChild("Road Traffic");
    EXPECT_FALSE(marker->ActiveSelf());

    TestStrike* strike = stage.FindObjectOfType<TestStrike>();
    for (int frame = 0; frame < 600 && !marker->ActiveSelf(); ++frame)
        Tick();
    ASSERT_TRUE(marker->ActiveSelf());
    EXPECT_LE(strike->GetTimeRemaining(), 10.0f);
    Tick(60);
    EXPECT_NEAR(ring->fillAmount, strike->GetTimeRemaining() / 10,
                1.0f / 60 / 10 + 1e-4f);  // a frame behind at most
    EXPECT_EQ(ring->colour, helpers::NonPlayerActionViewHelper::kPlentyLeft);
    // Over the target, where the main camera sees it.
    const stage::Vec3 target = stage::ToVec3(strike->GetTargetPosition());
    const stage::Vec3 seen =
        stage.FindWithTag("MainCamera")->GetComponent<stage::Camera>()->WorldToScreenPoint(target);
    const stage::Vec2 at =
        marker->GetComponent<stage::ui::RectTransform>()->position *
        stage.Get<stage::ui::Ui>().ScaleOf(*stage.Find("Game GUI")->GetComponent<stage::ui::Canvas>());
    EXPECT_NEAR(at.x, seen.x, 1);
    EXPECT_NEAR(at.y, seen.y, 1);

    while (strike->GetTimeRemaining() > 2.4f)
        Tick();
    Tick();
    EXPECT_LE(ring->fillAmount, 0.25f);
    EXPECT_EQ(ring->colour, helpers::NonPlayerActionViewHelper::kRunningOut);
    for (int frame = 0; frame < 300 && marker->ActiveSelf(); ++frame)
        Tick();
    EXPECT_FALSE(marker->ActiveSelf());
    ASSERT_NE(truck, nullptr);
    EXPECT_FALSE(truck->ActiveSelf());

    // The clock beside the minimap: the local time on the 24-hour clock.
    EXPECT_EQ(helpers::TimePanel::FormatTime(7, 5, 9), "07:05:09");
    EXPECT_EQ(helpers::TimePanel::FormatTime(19, 5, 9), "19:05:09");
    // Shaped like 07:05:09.
    const std::string clock = Label("Minimap/Header/Clock/Text");
    ASSERT_EQ(clock.size(), 8u) << clock;
    for (size_t i = 0; i < clock.size(); ++i)
        EXPECT_TRUE(i % 3 == 2 ? clock[i] == ':' : std::isdigit(static_cast<unsigned char>(clock[i])) != 0)
            << clock;
}

TEST_F(HudViews, TheResetButtonGlidesTheCameraBackAndIsGreyWhileItMoves) {
    Start(core::GameModeId::CaptureTheBase, PlayerTypeId::Human);
    auto* reset = Hud("Camera Reset/Reset").GetComponent<stage::ui::Button>();
    EXPECT_TRUE(Hud("Camera Reset").GetComponent<helpers::CameraResetViewHelper>()->IsWired());
    EXPECT_TRUE(reset->IsInteractable());
    // The human team's colour beside it.
    EXPECT_EQ(Hud("Camera Reset/Team/Chip").GetComponent<stage::ui::Image>()->colour,
              stage::Vec4(0.9f, 0.22f, 0.18f, 1));

    const stage::Vec3 start = stage::ToVec3(camera->GetCameraStartPosition());
    testing_support::MouseDrag(stage, 0, {500, 400}, {260, 0}, 20);  // orbit away
    testing_support::MouseDrag(stage, 1, {640, 300}, {0, 120}, 20);  // and pan
    Tick(120);
    ASSERT_GT(glm::length(camera->GetTransform().Position() - start), 5);

    Click(ScreenCentre(Hud("Camera Reset/Reset")));
    EXPECT_FALSE(reset->IsInteractable());
    Tick(60);
    EXPECT_FALSE(reset->IsInteractable());
    Tick(90);
    EXPECT_TRUE(reset->IsInteractable());
    EXPECT_LT(glm::length(camera->GetTransform().Position() - start), 0.5f);
}

}  // namespace
