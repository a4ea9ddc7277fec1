#pragma once
/// The scenario set-up screen, for downloaded scenarios and the scenario editor's test
/// game. On the scenario page it downloads the shown arena's catalog, then one scenario
/// at a time, and builds each one's bases and units on the arena as a live preview,
/// while the preview camera flies between the team start placements; on page 1 the
/// camera circles instead. The player pages through the scenarios and chooses the
/// colour set and the AI difficulties.
///
/// Play starts a scenario game only once the shown scenario of this very arena has
/// loaded: a download that the player overtook by turning to another arena or
/// scenario is dropped. Catalog entries are plain file names; any other entry is
/// refused and logged. A scenario's entries of the wrong shape are logged and skipped.
/// A failed download leaves the screen waiting, darkened, for the player's next step.

#include <string>
#include <vector>

#include "base/event.h"
#include "base/ref.h"
#include "core/menus/scenario_setup_controller.h"
#include "helpers/setup/arena_setup_gui_helper.h"
#include "stage/world/math.h"

namespace stage::ui {
class Button;
class Image;
class Text;
class Toggle;
class ToggleGroup;
}  // namespace stage::ui

namespace varnholt::kestrane::core::stage_helpers {

class ScenarioBuilderHelper;

class ScenarioEditorSetup : public DefaultArenaSetupGUIHelper {
public:
    static void Describe(::stage::Schema<ScenarioEditorSetup>& schema);

    void Awake() override;
    void OnDestroy() override;

    void BuildGame() override;
    void HandleArenaLoaded() override;
    void UpdateArenaView(base::Ref<IArenaHelper> arena) override;
    void HandleMenuChanged(int menu) override;
    virtual void HandleTeamDifficultyToggleChanged(bool value);
    void HandleColorSetToggleChanged(bool value);

    void NextScenarioButtonClick();
    void PreviousScenarioButtonClick();
    /// Downloads the shown arena's catalog; `complete` runs once it lists a file.
    void LoadScenarioCatalog(std::function<void()> complete);
    /// Downloads, reads and previews the shown catalog entry.
    void RefreshScenario();
    /// Downloads and reads catalog entry `index` (the shown one) into the game
    /// configuration, then runs `complete`.
    void InitialiseScenario(std::size_t index, std::function<void()> complete);
    /// Lays the scenario out on the arena, then runs `complete`.
    void PreviewScenario(std::function<void()> complete);
    void UpdateColorSet();
    void UpdateTeamDifficulties();
    void SetColorSet(GameConfigHelper& config);
    void SetTeamDifficulties(GameConfigHelper& config);
    /// The name a catalog entry shows: its file name without ".json", "_" read as a
    /// space, the first letter capital ("hold_the_centre.json": "Hold the centre").
    static std::string ScenarioTitle(const std::string& fileName);
    /// Play can be pressed: on the last page, with a scenario to play.
    void ValidateGameStart();
    void RemoveListeners();

    const ScenarioSetupController& GetScenarioSetup() const { return scenarios_; }
    std::size_t GetScenarioIndex() const { return scenarios_.GetScenarioIndex(); }

protected:
    void SetMapPreviewImage(const std::shared_ptr<::stage::RenderTexture>& texture) override;

private:
    void InitialiseControls();
    void InitialiseDefaults();
    void ShowBusy();
    void ShowScenarioTitle();
    /// The shown arena's scenarios load when the scenario page is in front.
    void LoadIfOnScenarioPage();
    void HandlePreviewBuilt();
    bool OnLastPage() const;
    bool IsScenarioGame() const;
    void StopPreviewCamera();
    void SetSwipeMenuActive(bool active);
    void SetPreviewScreenAlpha(float alpha);
    ::stage::Routine DoBuildGame();

    base::Ref<::stage::ui::Button> nextScenarioButton_;
    base::Ref<::stage::ui::Button> previousScenarioButton_;
    base::Ref<::stage::ui::Image> scenarioPreviewImage_;
    std::vector<base::Ref<::stage::ui::ToggleGroup>> teamDifficultyToggleGroups_;
    base::Ref<::stage::ui::ToggleGroup> colorSetToggleGroup_;
    base::Ref<::stage::ui::Image> busyImage_;
    int scenarioMenu_ = 1;
    base::Ref<::stage::ui::Image> previewScreenImage_;
    ::stage::Vec4 screenOutColor_{0.1f, 0.1f, 0.1f, 1.0f};
    base::Ref<ScenarioBuilderHelper> scenarioBuilder_;
    /// The shown scenario's name and place in the catalog ("2 of 3"); optional.
    base::Ref<::stage::ui::Text> scenarioNameText_;
    base::Ref<::stage::ui::Text> scenarioCountText_;

    ScenarioSetupController scenarios_;
    ::stage::Vec4 rememberedScreenColor_{0.1f, 0.1f, 0.1f, 1.0f};
    struct Binding {
        base::Ref<::stage::ui::Toggle> toggle;
        base::HandlerId id{};
    };
    std::vector<Binding> bindings_;
    std::vector<std::pair<base::Ref<::stage::ui::Button>, base::HandlerId>> clicks_;
    /// While the screen sets its own toggles, their handlers stay quiet.
    bool settingToggles_ = false;
    ::stage::RoutineHandle download_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
