/*
 * Runs the set-up screen on which a player picks an arena and, in a scenario game, one of its
 * downloaded scenarios to preview and play. With the arena loaded and the scenario page in front,
 * the catalog is fetched, then the chosen scenario file, then the preview is built, each step
 * starting the next through a callback. The scenarios_ controller issues a request for each
 * download and is asked whether the answer still counts. Swiping is off from the start of that
 * chain until the preview stands, and ValidateGameStart rechecks Play along the way.
 */
#include "helpers/setup/scenario_editor_setup.h"

#include <utility>

#include <fmt/format.h>

#include "core/kestrane_exception.h"
#include "core/menus/match_setup_rules.h"
#include "helpers/arenas/arena_helper.h"
#include "helpers/camera/camera_circle_helper.h"
#include "helpers/camera/camera_helper.h"
#include "helpers/camera/scenario_preview_camera_helper.h"
#include "helpers/game_config/game_config_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/pool/object_pool_helper.h"
#include "helpers/reference_register/reference_register_helper.h"
#include "helpers/scenarios/scenario_builder_helper.h"
#include "helpers/scenarios/scenario_utils.h"
#include "helpers/setup/arena_preview_gui_helper.h"
#include "helpers/setup/option_toggles.h"
#include "helpers/user_data/user_data_helper.h"
#include "helpers/views/back_button_gui_helper.h"
#include "helpers/views/menu_widgets.h"
#include "stage/ui/button.h"
#include "stage/ui/carousel_menu.h"
#include "stage/ui/image.h"
#include "stage/ui/paged_menu.h"
#include "stage/ui/text.h"
#include "stage/ui/toggle.h"
#include "stage/world/object.h"
#include "stage/world/scenes.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {

const bool registered = ::stage::RegisterComponent<ScenarioEditorSetup>("ScenarioEditorSetup");

using ::varnholt::core::stage::CameraCircleHelper;
using ::varnholt::core::stage::CameraHelper;
using ::varnholt::core::stage::ScenarioPreviewCameraHelper;

constexpr const char* kGameGuiScene = "game_gui";
constexpr const char* kScenarioEditorGuiScene = "scenario_editor_gui";
constexpr float kPreviewFieldOfView = 45;

ScenarioPreviewCameraHelper* PreviewCamera(::stage::Stage& stage) {
    CameraHelper* camera = stage.FindObjectOfType<CameraHelper>();
    return camera ? camera->Owner().GetComponent<ScenarioPreviewCameraHelper>() : nullptr;
}

}  // namespace

void ScenarioEditorSetup::Describe(::stage::Schema<ScenarioEditorSetup>& schema) {
    DescribeDefaultArenaSetup(schema);
    schema.Field("nextScenarioButton", &ScenarioEditorSetup::nextScenarioButton_)
        .Field("previousScenarioButton", &ScenarioEditorSetup::previousScenarioButton_)
        .Field("scenarioPreviewImage", &ScenarioEditorSetup::scenarioPreviewImage_)
        .Field("teamDifficultyToggleGroups", &ScenarioEditorSetup::teamDifficultyToggleGroups_)
        .Field("colorSetToggleGroup", &ScenarioEditorSetup::colorSetToggleGroup_)
        .Field("busyImage", &ScenarioEditorSetup::busyImage_)
        .Field("scenarioMenu", &ScenarioEditorSetup::scenarioMenu_)
        .Field("previewScreenImage", &ScenarioEditorSetup::previewScreenImage_)
        .Field("screenOutColor", &ScenarioEditorSetup::screenOutColor_)
        .Field("scenarioNameText", &ScenarioEditorSetup::scenarioNameText_)
        .Field("scenarioCountText", &ScenarioEditorSetup::scenarioCountText_)
        .Method("NextScenarioButtonClick", &ScenarioEditorSetup::NextScenarioButtonClick)
        .Method("PreviousScenarioButtonClick", &ScenarioEditorSetup::PreviousScenarioButtonClick);
}

void ScenarioEditorSetup::Awake() {
    DefaultArenaSetupGUIHelper::Awake();
    // Each click handler is kept with its button so that OnDestroy can detach it; the handlers
    // hold a bare this pointer.
    if (nextScenarioButton_)
        clicks_.emplace_back(
            nextScenarioButton_,
            nextScenarioButton_->Clicked.Add([this](::stage::ui::Button&) { NextScenarioButtonClick(); }));
    if (previousScenarioButton_)
        clicks_.emplace_back(previousScenarioButton_,
                             previousScenarioButton_->Clicked.Add(
                                 [this](::stage::ui::Button&) { PreviousScenarioButtonClick(); }));
    InitialiseControls();
    InitialiseDefaults();
    // This is provisional: ShowScenarioTitle sets both buttons again from the catalog once an
    // arena is loaded.
    for (const auto& button : {nextScenarioButton_, previousScenarioButton_})
        if (button)
            button->SetInteractable(true);
    ShowBusy();
    // A carousel that is already set is kept; the search fills in for a missing one.
    if (!carouselMenu_)
        carouselMenu_ = base::Ref<::stage::ui::CarouselMenu>(
            GetStage().FindObjectOfType<::stage::ui::CarouselMenu>(true));
}

void ScenarioEditorSetup::OnDestroy() {
    DefaultArenaSetupGUIHelper::OnDestroy();
    for (auto& [button, id] : clicks_)
        if (button)
            button->Clicked.Remove(id);
    clicks_.clear();
    RemoveListeners();
}

void ScenarioEditorSetup::InitialiseControls() {
    const auto bind = [this](const base::Ref<::stage::ui::ToggleGroup>& group,
                             void (ScenarioEditorSetup::*handler)(bool)) {
        for (::stage::ui::Toggle* toggle : TogglesUnder(group))
            bindings_.push_back(
                Binding{base::Ref<::stage::ui::Toggle>(toggle),
                        toggle->Changed.Add(*this, [this, handler](::stage::ui::Toggle&, bool value) {
                            // SetTeamDifficulties switches toggles itself, and those changes can
                            // come back here. The flag keeps them from calling the handler, which
                            // would start SetTeamDifficulties again inside its own loop.
                            if (!settingToggles_)
                                (this->*handler)(value);
                        })});
    };
    bind(colorSetToggleGroup_, &ScenarioEditorSetup::HandleColorSetToggleChanged);
    // In a multiplayer game the difficulty toggles are not listened to, as slot 1 is then a human
    // too.
    if (!gameConfigHelper_->GetIsMultiplayer())
        for (const auto& group : teamDifficultyToggleGroups_)
            bind(group, &ScenarioEditorSetup::HandleTeamDifficultyToggleChanged);
}

void ScenarioEditorSetup::RemoveListeners() {
    for (Binding& binding : bindings_)
        if (binding.toggle)
            binding.toggle->Changed.Remove(binding.id);
    bindings_.clear();
}

void ScenarioEditorSetup::InitialiseDefaults() {
    GameConfigHelper& config = *gameConfigHelper_;
    config.SetGameMode(GameModeId::CaptureTheBase);
    config.SetMaterialSetId(0);
    config.SetPlayerTeamId(0);
    config.SetStartUnitCount(0);
    // The scenario brings its units: none may be deployed.
    config.SetAllowedUnits(std::vector<std::string>(4));
    config.SetTeam(0, PlayerTypeId::Human);
    config.SetTeam(1, config.GetIsMultiplayer() ? PlayerTypeId::Human : PlayerTypeId::AI);
    // Slots 2 and 3 get a starting difficulty as well, since SetTeamDifficulties reads the setting
    // of each team that has a toggle group.
    for (int team = 0; team < 4; ++team)
        config.SetTeamDifficulty(team, ExpertiseSetting::Normal);
}

void ScenarioEditorSetup::UpdateColorSet() {
    SetColorSet(*gameConfigHelper_);
}
void ScenarioEditorSetup::UpdateTeamDifficulties() {
    SetTeamDifficulties(*gameConfigHelper_);
}

void ScenarioEditorSetup::SetColorSet(GameConfigHelper& config) {
    ::stage::ui::Toggle* toggle = FirstOn(colorSetToggleGroup_);
    if (!toggle)
        return;
    auto* colorSet = toggle->Owner().GetComponent<ColorSetViewHelper>();
    if (!colorSet)
        throw KestraneException("The Color Set Toggle did not have a Color Set View Helper component.");
    config.SetMaterialSetId(colorSet->GetColorSetId());
}

// For each group in turn, this stores the choice that is on, then lets MatchSetupRules decide from
// the player type and the stored difficulty which toggles can be pressed and which are on. A
// group's position is its team, so the group at index 1 sets the team in slot 1.
void ScenarioEditorSetup::SetTeamDifficulties(GameConfigHelper& config) {
    const std::vector<PlayerTypeId> types = config.GetPlayerTypes();
    const bool was = settingToggles_;
    settingToggles_ = true;
    // Puts the flag back on every way out, the throw below included. It restores the former value,
    // not false, so a nested call would not lift the guard of the outer one.
    struct Restore {
        bool& flag;
        bool was;
        ~Restore() { flag = was; }
    } restore{settingToggles_, was};
    for (std::size_t t = 0; t < teamDifficultyToggleGroups_.size(); ++t) {
        const int team = static_cast<int>(t);
        std::vector<TeamDifficultyToggleHelper*> helpers;
        // Helpers are checked for the whole group before its difficulty is written, which is why
        // the lookup on the chosen toggle further down needs no test of its own.
        for (::stage::ui::Toggle* toggle : TogglesUnder(teamDifficultyToggleGroups_[t])) {
            auto* helper = toggle->Owner().GetComponent<TeamDifficultyToggleHelper>();
            if (!helper)
                throw KestraneException(
                    "The Team Difficulty Toggle did not have a Team Difficulty GUI Helper component.");
            helpers.push_back(helper);
        }
        // With none on, the stored difficulty stays and the states below are worked out from it.
        if (::stage::ui::Toggle* on = FirstOn(teamDifficultyToggleGroups_[t]))
            config.SetTeamDifficulty(
                team, on->Owner().GetComponent<TeamDifficultyToggleHelper>()->GetExpertiseSetting());
        std::vector<ExpertiseSetting> settings;
        for (TeamDifficultyToggleHelper* helper : helpers)
            settings.push_back(helper->GetExpertiseSetting());
        // A group beyond the known player types counts as None: with two types, the third group
        // has t = 2 and gets None.
        const PlayerTypeId type = t < types.size() ? types[t] : PlayerTypeId::None;
        const std::vector<ToggleState> states =
            MatchSetupRules::DifficultyToggles(type, config.GetExpertiseConfig(team).expertise, settings);
        const std::vector<::stage::ui::Toggle*> toggles = TogglesUnder(teamDifficultyToggleGroups_[t]);
        // The settings were collected in toggle order, so states[i] belongs to toggles[i]; the
        // rules must return one state for each setting.
        for (std::size_t i = 0; i < toggles.size(); ++i) {
            toggles[i]->SetInteractable(states[i].interactable);
            toggles[i]->SetIsOn(states[i].on);
        }
    }
}

void ScenarioEditorSetup::HandleColorSetToggleChanged(bool) {
    UpdateColorSet();
}

void ScenarioEditorSetup::HandleTeamDifficultyToggleChanged(bool) {
    if (!gameConfigHelper_->GetIsMultiplayer())
        UpdateTeamDifficulties();
}

void ScenarioEditorSetup::SetMapPreviewImage(const std::shared_ptr<::stage::RenderTexture>& texture) {
    DefaultArenaSetupGUIHelper::SetMapPreviewImage(texture);
}

void ScenarioEditorSetup::HandleArenaLoaded() {
    DefaultArenaSetupGUIHelper::HandleArenaLoaded();
    if (ObjectPoolHelper* pool = ObjectPoolHelper::Instance(GetStage()))
        pool->CreatePooledObjects();
    // The builder is looked up again whenever an arena has loaded. The controller is told of the
    // arena before the title is shown, because the title and the arrow buttons are read from it.
    scenarioBuilder_ =
        base::Ref<ScenarioBuilderHelper>(GetStage().FindObjectOfType<ScenarioBuilderHelper>(true));
    scenarios_.ShowArena(arenaSetupGUIController_.GetCurrentArenaIndex());
    ShowScenarioTitle();
    // The scenario page may be in front from the start, before any page turn.
    LoadIfOnScenarioPage();
}

void ScenarioEditorSetup::LoadIfOnScenarioPage() {
    const ::stage::ui::CarouselMenu* carousel = GetCarousel();
    if (!carousel || carousel->PageNumber() != scenarioMenu_ || !IsScenarioGame())
        return;
    ShowBusy();
    // Swiping stays off while the downloads and the preview build run; HandlePreviewBuilt switches
    // it back on.
    SetSwipeMenuActive(false);
    LoadScenarioCatalog([this] { RefreshScenario(); });
}

void ScenarioEditorSetup::UpdateArenaView(base::Ref<IArenaHelper> arena) {
    DefaultArenaSetupGUIHelper::UpdateArenaView(arena);
    // The editor's test game has no mission that opens its arenas.
    if (gameConfigHelper_->GetGameType() == GameTypeId::ScenarioEditor) {
        ShowPlayButton();
    } else if (userDataHelper_->MissionIsUnlocked(gameConfigHelper_->GetCampaignId(),
                                                  arenaSetupGUIController_.GetValidateArenaIndex(),
                                                  gameConfigHelper_->GetMapType())) {
        ShowPlayButton();
    } else {
        HideNextButton();
        HidePlayButton();
    }
    // Showing Play and letting it be pressed are separate matters: the branches above settle the
    // first, this call the second.
    ValidateGameStart();
}

// A screen without a carousel counts as being on its last page. With one, the last page is the one
// whose number equals the count, such as page 3 of 3.
bool ScenarioEditorSetup::OnLastPage() const {
    const ::stage::ui::CarouselMenu* carousel = GetCarousel();
    return !carousel || carousel->PageNumber() == carousel->PageCount();
}

bool ScenarioEditorSetup::IsScenarioGame() const {
    return gameConfigHelper_ && gameConfigHelper_->GetGameType() == GameTypeId::Scenario;
}

// Play keeps its last state between calls, so code that changes the page, the arena or the
// scenario's loading state has to call this afterwards.
void ScenarioEditorSetup::ValidateGameStart() {
    if (OnLastPage() &&
        scenarios_.CanPlay(gameConfigHelper_->GetGameType(), arenaSetupGUIController_.GetCurrentArenaIndex()))
        EnablePlayButton();
    else
        DisablePlayButton();
}

void ScenarioEditorSetup::ShowBusy() {
    if (busyImage_)
        busyImage_->Owner().SetActive(true);
    // This has to happen before RefreshScenario, which remembers the colour set here;
    // SetPreviewScreenAlpha then varies just its alpha.
    if (previewScreenImage_)
        previewScreenImage_->colour = screenOutColor_;
}

void ScenarioEditorSetup::SetPreviewScreenAlpha(float alpha) {
    if (previewScreenImage_)
        previewScreenImage_->colour = {rememberedScreenColor_.x, rememberedScreenColor_.y,
                                       rememberedScreenColor_.z, alpha};
}

void ScenarioEditorSetup::SetSwipeMenuActive(bool active) {
    if (swipeMenu_)
        swipeMenu_->SetEnabled(active);
}

void ScenarioEditorSetup::StopPreviewCamera() {
    if (auto* preview = PreviewCamera(GetStage()))
        preview->StopAnimation();
}

void ScenarioEditorSetup::HandleMenuChanged(int menu) {
    DefaultArenaSetupGUIHelper::HandleMenuChanged(menu);
    ShowBusy();
    UpdateColorSet();
    if (!gameConfigHelper_->GetIsMultiplayer())
        UpdateTeamDifficulties();
    // Play needs the last page and, in a scenario game, this arena's scenario loaded.
    ValidateGameStart();
    if (menu == scenarioMenu_ && IsScenarioGame()) {
        SetSwipeMenuActive(false);
        LoadScenarioCatalog([this] { RefreshScenario(); });
    }
    // On page 1 the circling camera takes over from the preview animation; HandlePreviewBuilt does
    // the reverse. Both sit on the camera's object, so one is stopped before the other starts.
    if (menu == 1) {
        if (CameraHelper* camera = GetStage().FindObjectOfType<CameraHelper>()) {
            if (auto* preview = camera->Owner().GetComponent<ScenarioPreviewCameraHelper>()) {
                preview->StopAnimation();
                if (auto* circle = camera->Owner().GetComponent<CameraCircleHelper>())
                    circle->StartCameraCircleAnimation(-1, -1);
            }
        }
    }
}

void ScenarioEditorSetup::LoadScenarioCatalog(std::function<void()> complete) {
    if (!IsScenarioGame())
        return;
    GameConfigHelper& config = *gameConfigHelper_;
    const std::string url = ScenarioBuilderHelper::GetScenarioAssetCatalogURL(
        GetStage(), false, static_cast<int>(config.GetMapType()), config.GetCampaignId(),
        arenaSetupGUIController_.GetCurrentArenaIndex());
    // The ticket is taken before the download starts and travels with the callback, so the
    // controller can match the answer to this request.
    const ScenarioSetupController::Ticket ticket = scenarios_.BeginCatalog();
    ValidateGameStart();
    // Catalog and scenario downloads share download_, so a new one of either kind stops the one
    // before it.
    StopRoutine(download_);
    download_ = StartRoutine(
        DownloadScenarioJson(url, [this, ticket, complete = std::move(complete)](const std::string& text) {
            std::vector<std::string> problems;
            CatalogDefinition catalog;
            try {
                catalog = ScenarioUtils::ReadCatalogFromJson(text, &problems);
            } catch (const ScenarioFormatError& e) {
                Log().Errorf("The scenario catalog cannot be read: {}", e.what());
                return;
            }
            // Refused entries are logged and the rest of the catalog is still used. Text that
            // cannot be read at all has already ended the chain above, without calling complete.
            for (const std::string& problem : problems)
                Log().Errorf("The scenario catalog's entry is refused: {}", problem);
            // The callback goes on to fetch a scenario, so it runs only when the controller
            // reports files to choose from; the title is refreshed either way.
            const bool listsFiles = scenarios_.CatalogLoaded(ticket, std::move(catalog));
            ShowScenarioTitle();
            if (listsFiles && complete)
                complete();
        }));
}

void ScenarioEditorSetup::RefreshScenario() {
    SetSwipeMenuActive(false);
    if (previewScreenImage_)
        rememberedScreenColor_ = previewScreenImage_->colour;
    StopPreviewCamera();
    // The callbacks test this reference before use, so one that arrives after the helper has gone
    // does nothing.
    base::Ref<ScenarioEditorSetup> self(this);
    InitialiseScenario(scenarios_.GetScenarioIndex(), [self] {
        if (!self)
            return;
        // The screen is covered before the layout is replaced, so the player does not watch it
        // being rebuilt; HandlePreviewBuilt clears it.
        self->SetPreviewScreenAlpha(1);
        self->PreviewScenario([self] {
            if (self)
                self->HandlePreviewBuilt();
        });
    });
}

void ScenarioEditorSetup::InitialiseScenario(std::size_t index, std::function<void()> complete) {
    // There may be no request, or one for another index; then nothing is fetched and complete is
    // not called. The title and Play are refreshed in either case, as starting a request can
    // change both.
    const std::optional<ScenarioSetupController::ScenarioRequest> request = scenarios_.BeginScenario();
    ShowScenarioTitle();
    ValidateGameStart();
    if (!request || request->scenarioIndex != index)
        return;
    GameConfigHelper& config = *gameConfigHelper_;
    // The arena index comes from the request, not from the carousel, so that the folder and the
    // file name belong together even if the player has moved on.
    const std::string url =
        ScenarioBuilderHelper::GetScenarioAssetURL(GetStage(), false, static_cast<int>(config.GetMapType()),
                                                   config.GetCampaignId(), request->ticket.arenaIndex) +
        "/" + request->fileName;
    StopRoutine(download_);
    download_ = StartRoutine(DownloadScenarioJson(
        url, [this, request = *request, complete = std::move(complete)](const std::string& text) {
            std::vector<std::string> problems;
            ScenarioContext context;
            try {
                context = ScenarioUtils::ReadFromJson(text, &problems);
            } catch (const ScenarioFormatError& e) {
                Log().Errorf("The scenario {} cannot be read: {}", request.fileName, e.what());
                return;
            }
            // One bad entry does not cost the player the scenario. Text that cannot be read at all
            // leaves the former context in the configuration.
            for (const std::string& problem : problems)
                Log().Warningf("The scenario {} has an entry that is skipped: {}", request.fileName, problem);
            // An answer the player has moved on from is dropped.
            if (!scenarios_.ScenarioLoaded(request))
                return;
            // The context is stored before complete runs, because PreviewScenario builds its
            // layout from the configuration.
            gameConfigHelper_->SetScenarioContext(std::move(context));
            if (complete)
                complete();
        }));
}

void ScenarioEditorSetup::PreviewScenario(std::function<void()> complete) {
    // With no builder there is nothing to lay out, yet complete must still run, or the busy
    // picture would stay and swiping would remain off.
    if (!scenarioBuilder_) {
        if (complete)
            complete();
        return;
    }
    // The former layout goes first, so that its objects do not stand among the new ones.
    scenarioBuilder_->DestroyLayout();
    scenarioBuilder_->InitialiseLayout(*gameConfigHelper_, std::move(complete));
}

void ScenarioEditorSetup::HandlePreviewBuilt() {
    if (CameraHelper* camera = GetStage().FindObjectOfType<CameraHelper>()) {
        if (auto* preview = camera->Owner().GetComponent<ScenarioPreviewCameraHelper>()) {
            camera->SetFieldOfView(kPreviewFieldOfView);
            if (auto* circle = camera->Owner().GetComponent<CameraCircleHelper>())
                circle->StopCameraCircleAnimation();
            preview->StartAnimation();
        }
    }
    // The cover and the busy picture go after the camera has been set, so the preview is first
    // seen from its own view.
    SetPreviewScreenAlpha(0);
    if (busyImage_)
        busyImage_->Owner().SetActive(false);
    SetSwipeMenuActive(true);
    ValidateGameStart();
}

// For example, "night_raid.json" loses its ending, becomes "night raid" and then "Night raid". A
// name that is just ".json" has five characters, fails the size test and keeps its ending, so the
// title is not left empty. A first character outside a to z stays as it is.
std::string ScenarioEditorSetup::ScenarioTitle(const std::string& fileName) {
    std::string title = fileName;
    if (title.size() > 5 && title.ends_with(".json"))
        title.resize(title.size() - 5);
    for (char& c : title)
        if (c == '_')
            c = ' ';
    if (!title.empty() && title[0] >= 'a' && title[0] <= 'z')
        title[0] = static_cast<char>(title[0] - 'a' + 'A');
    return title;
}

// There are three cases: no catalog yet blanks both texts and disables both buttons, an empty
// catalog shows a message with no count, and otherwise index 0 of three files reads "1 of 3".
void ScenarioEditorSetup::ShowScenarioTitle() {
    const std::optional<CatalogDefinition>& catalog = scenarios_.GetCatalog();
    std::string name;
    std::string count;
    if (catalog && !catalog->scenarioFiles.empty()) {
        const std::size_t index = scenarios_.GetScenarioIndex();
        name = ScenarioTitle(catalog->scenarioFiles[index]);
        count = fmt::format("{} of {}", index + 1, catalog->scenarioFiles.size());
    } else if (catalog) {
        name = "No scenarios here yet";
    }
    if (scenarioNameText_)
        scenarioNameText_->SetText(name);
    if (scenarioCountText_)
        scenarioCountText_->SetText(count);
    if (previousScenarioButton_)
        previousScenarioButton_->SetInteractable(catalog && scenarios_.GetScenarioIndex() > 0);
    // Adding 1 to the index avoids taking 1 from an unsigned size, which would wrap round for an
    // empty list. With three files, index 1 gives 2 < 3 and the button works; index 2 gives 3 < 3
    // and it does not.
    if (nextScenarioButton_)
        nextScenarioButton_->SetInteractable(catalog && scenarios_.GetScenarioIndex() + 1 <
                                                            catalog->scenarioFiles.size());
}

void ScenarioEditorSetup::NextScenarioButtonClick() {
    // When the controller does not move on, the preview on show is left alone and nothing is
    // fetched again.
    if (!scenarios_.NextScenario())
        return;
    ShowBusy();
    RefreshScenario();
}

void ScenarioEditorSetup::PreviousScenarioButtonClick() {
    if (!scenarios_.PreviousScenario())
        return;
    ShowBusy();
    RefreshScenario();
}

void ScenarioEditorSetup::BuildGame() {
    StopPreviewCamera();
    StartRoutine(DoBuildGame());
}

::stage::Routine ScenarioEditorSetup::DoBuildGame() {
    // The preview's objects are removed before the game scene loads, so they do not mix with the
    // game's own.
    if (scenarioBuilder_)
        scenarioBuilder_->DestroyLayout();
    gameConfigHelper_->SetMissionId(arenaSetupGUIController_.GetCurrentArenaIndex());
    auto gui = GetScenes().Load(kGameGuiScene, ::stage::LoadMode::Additive);
    co_await *gui;
    // On failure Play and Back return and the screen stays, with no game created.
    if (!gui->Error().empty()) {
        RestorePlayAndBack();
        co_return;
    }
    const GameTypeId type = gameConfigHelper_->GetGameType();
    // The scenario editor has a scene of its own besides the game's, and its load is awaited
    // before the game is created.
    if (type == GameTypeId::ScenarioEditor) {
        auto editor = GetScenes().Load(kScenarioEditorGuiScene, ::stage::LoadMode::Additive);
        co_await *editor;
    }
    CreateGame(type);
    RemoveSetupScreen();
}

}  // namespace varnholt::kestrane::core::stage_helpers
