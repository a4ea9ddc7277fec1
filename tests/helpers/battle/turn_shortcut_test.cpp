#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "battle_scene.h"
#include "stage/input/input.h"
#include "stage/ui/input_field.h"
#include "stage/ui/ui.h"
#include "stage/world/scenes.h"

namespace {

using battle_scene::Battle;
namespace core = varnholt::kestrane::core;

constexpr int kMatch = 1, kCaptureTheBase = 0;

// The D key ends the turn at once in a local game only, and never while the player
// types into a text field.
class TurnShortcutTest : public testing::Test {
protected:
    TurnShortcutTest() {
        battle_scene::AddContent(stage);
        const std::string chat =
            R"({"name": "Chat", "components": [{"type": "Canvas", "fields": {"referenceResolution": [1280, 720]}}],
                "children": [{"name": "Field", "components": [
                  {"type": "RectTransform", "fields": {"size": [400, 50]}}, {"type": "Image"}, {"type": "InputField"}]}]},)";
        stage.GetScenes().LoadFromText("battle", battle_scene::SceneText(kMatch, kCaptureTheBase, chat),
                                       stage::LoadMode::Single, "battle.json");
        battle.emplace(stage);
        battle->Start();
        battle->turns->OnTurnBegin().Add([this](const core::TurnEventArgs&) { ++began; });
        field = stage.FindObjectOfType<stage::ui::InputField>();
    }
    /// Presses and releases D; true when a turn began.
    bool PressD() {
        const int before = began;
        stage.Get<stage::Input>().Feed(stage::KeyEvent{stage::Key::D, true});
        stage.Tick(1.0f / 60);
        stage.Get<stage::Input>().Feed(stage::KeyEvent{stage::Key::D, false});
        stage.Tick(1.0f / 60);
        return began != before;
    }

    stage::Stage stage;
    std::optional<Battle> battle;
    stage::ui::InputField* field = nullptr;
    int began = 0;
};

TEST_F(TurnShortcutTest, DEndsTheTurnOnlyInALocalGameWithNoTextFieldFocused) {
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(battle->turns->GetActiveTeamId(), 0);
    EXPECT_TRUE(PressD());
    EXPECT_EQ(battle->turns->GetActiveTeamId(), 1);

    stage.Get<stage::ui::Ui>().SetFocus(field);
    EXPECT_FALSE(PressD());
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(battle->turns->GetActiveTeamId(), 1);
    // A field hidden while focused no longer takes the key.
    field->Owner().SetActive(false);
    EXPECT_TRUE(PressD());
    EXPECT_EQ(battle->turns->GetActiveTeamId(), 2);
    field->Owner().SetActive(true);
    stage.Get<stage::ui::Ui>().SetFocus(nullptr);

    // Online a turn ended by one client alone would leave the others behind.
    battle->config->SetGameType(core::GameTypeId::Multiplayer);
    EXPECT_FALSE(PressD());
    EXPECT_EQ(battle->turns->GetActiveTeamId(), 2);
    battle->config->SetGameType(core::GameTypeId::Match);
    EXPECT_TRUE(PressD());
    EXPECT_EQ(battle->turns->GetActiveTeamId(), 3);
}

}  // namespace
