#pragma once
// The shipped set-up scene over the shipped Forest, as the tests of its screens drive
// it: the start-up's and the game managers' scenes loaded, plain scenes in place of the
// screens before it, and real mouse clicks on its widgets, wherever they are drawn.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "../games/shipped_arena.h"
#include "helpers/arenas/arena_helper.h"
#include "helpers/game_config/game_config_helper.h"
#include "helpers/user_data/user_data_helper.h"
#include "stage/input/input.h"
#include "stage/render/camera.h"
#include "stage/render/renderer.h"
#include "stage/storage/storage.h"
#include "stage/ui/button.h"
#include "stage/ui/canvas.h"
#include "stage/ui/carousel_menu.h"
#include "stage/ui/rect_transform.h"
#include "stage/ui/ui.h"
#include "stage/world/content.h"
#include "stage/world/object.h"
#include "stage/world/scenes.h"
#include "stage/world/stage.h"
#include "support/temp_folder.h"
#include "support/widget_on_screen.h"

namespace setup_screen {

class SetupScreenStage : public testing::Test {
protected:
    SetupScreenStage() {
        stage.Log().ClearSinks();
        stage.Get<stage::Storage>().SetFolders(
            {.data = home / "data", .settings = home / "config", .downloads = home / "cache"});
        // The screens before this one, as plain scenes to return to.
        for (const char* screen : {"main_menu_vr", "map_selection_vr"})
            stage.GetContent().AddText(std::string("scenes/") + screen + ".json",
                                       R"({"objects": [{"name": "Previous Screen"}]})");
        stage.GetScenes().OnSceneLoaded.Add(
            [this](stage::Scene& scene, stage::LoadMode) { loads.push_back(scene.Name()); });
        stage.GetScenes().LoadNow("preload");
        stage.GetScenes().LoadNow("game_managers", stage::LoadMode::Additive);
        stage::Renderer::InstallScreenRay(stage);
        config = varnholt::kestrane::core::stage_helpers::GameConfigHelper::Instance(stage);
        profile = stage.FindObjectOfType<varnholt::kestrane::core::stage_helpers::UserDataHelper>(true);
    }

    void Frame() { stage.Tick(1.0f / 60); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    template <class F>
    bool FramesUntil(F done, int most = 600) {
        for (int i = 0; i < most && !done(); ++i)
            Frame();
        return done();
    }

    /// The object at that path, shown or not; null when there is none.
    stage::Object* Get(const std::string& path) {
        const std::size_t slash = path.find('/');
        stage::Object* root = stage.Find(path.substr(0, slash));
        return root && slash != std::string::npos ? root->FindChild(path.substr(slash + 1)) : root;
    }
    stage::Object& At(const std::string& path) {
        stage::Object* found = Get(path);
        if (!found)
            throw std::runtime_error("no " + path);
        return *found;
    }
    /// The map's arena is on show and the loading backdrop gone.
    bool ArenaShown() {
        stage::Object* progress = Get("Setup/Canvas/Progress");
        return progress && !progress->ActiveSelf() &&
               stage.FindObjectOfType<varnholt::kestrane::core::stage_helpers::ArenaHelper>();
    }
    stage::ui::Button& Play() { return *At("Setup/Canvas/Arena Bar/Play").GetComponent<stage::ui::Button>(); }
    stage::ui::CarouselMenu& Carousel() {
        return *At("Setup/" + section + "/Carousel").GetComponent<stage::ui::CarouselMenu>();
    }

    /// Where a widget is on the screen, in pixels from the bottom left: on a screen
    /// canvas, or on a card that the section's card camera draws.
    stage::Vec2 OnScreen(stage::Object& widget) {
        return testing_support::WidgetOnScreen(
            stage, widget, *At("Setup/" + section + "/Card Camera").GetComponent<stage::Camera>());
    }
    /// A press and release of the mouse at the widget's centre.
    void Click(const std::string& path) { testing_support::MouseClick(stage, OnScreen(At(path))); }

    testing_support::TempFolder home;
    stage::Stage stage{shipped_arena::Options()};
    varnholt::kestrane::core::stage_helpers::GameConfigHelper* config = nullptr;
    varnholt::kestrane::core::stage_helpers::UserDataHelper* profile = nullptr;
    std::vector<std::string> loads;
    /// The section of the set-up screen under test: its cards and their camera.
    std::string section = "Mission";
};

}  // namespace setup_screen
