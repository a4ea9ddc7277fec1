/*
 * Holds the behaviour of small menu components that work independently of each other and meet only
 * in the stage they share. Some act once in Awake, such as picking an option section or marking a
 * root to be kept; the two canvas scalers recompute their size from the screen at each Update.
 * CommonCanvas and BackgroundSoldiersHelper listen for scene loads and destroy their objects when
 * the game scene arrives, dropping the handler in OnDestroy. FadeToBlack runs as a routine that
 * spreads its work over frames and then calls back.
 */
#include "helpers/views/menu_widgets.h"

#include <algorithm>

#include "helpers/audio/game_audio_helper.h"
#include "helpers/game_config/game_config_helper.h"
#include "stage/ui/canvas.h"
#include "stage/ui/image.h"
#include "stage/ui/toggle.h"
#include "stage/ui/ui.h"
#include "stage/world/object.h"
#include "stage/world/scenes.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace helpers = varnholt::kestrane::core::stage_helpers;
using varnholt::kestrane::core::ExpertiseSetting;
using varnholt::kestrane::core::GameTypeId;

namespace {
constexpr std::string_view kGameGuiScene = "game_gui";

// The initialiser runs for its side effect. The && chain stops at the first registration that
// returns false, and the types after it are then not registered.
const bool registered = stage::RegisterComponent<FadeToBlack>("FadeToBlack") &&
                        stage::RegisterComponent<GameOptionsManager>("GameOptionsManager") &&
                        stage::RegisterComponent<TeamDifficultyToggleHelper>("TeamDifficultyToggleHelper") &&
                        stage::RegisterComponent<DynamicCanvasScaler>("DynamicCanvasScaler") &&
                        stage::RegisterComponent<DynamicWorldCanvasScaler>("DynamicWorldCanvasScaler") &&
                        stage::RegisterComponent<CommonCanvas>("CommonCanvas") &&
                        stage::RegisterComponent<DontDestroyOnLoadHelper>("DontDestroyOnLoadHelper") &&
                        stage::RegisterComponent<BackgroundSoldiersHelper>("BackgroundSoldiersHelper") &&
                        stage::RegisterComponent<TransitionHelper>("TransitionHelper") &&
                        stage::RegisterComponent<LoadingScreenHelper>("LoadingScreenHelper") &&
                        stage::RegisterComponent<DestroyUnitButton>("DestroyUnitButton");

// Width over height, or 0 when the screen has no height; AdjustCanvasWidth takes 0 as a sign to
// leave the canvas alone.
float ScreenAspect(stage::Stage& stage) {
    const stage::Vec2 screen = stage.Get<stage::ui::Ui>().ScreenSize();
    return screen.y > 0 ? screen.x / screen.y : 0.0f;
}

// Climbs until there is no parent; an object without one is its own root.
stage::Object& RootOf(stage::Object& object) {
    stage::Object* root = &object;
    while (root->Parent())
        root = root->Parent();
    return *root;
}
}  // namespace

void FadeToBlack::Describe(stage::Schema<FadeToBlack>& schema) {
    schema.Field("fadeToBlackImage", &FadeToBlack::fadeToBlackImage_)
        .Field("fadeSpeed", &FadeToBlack::fadeSpeed_);
}

void FadeToBlack::StartFadeToBlack(std::function<void()> complete) {
    StartRoutine(DoFadeToBlack(std::move(complete)));
}

// Takes the continuation by value, so the routine owns it while it is suspended, after the caller
// has returned.
stage::Routine FadeToBlack::DoFadeToBlack(std::function<void()> complete) {
    // Each frame adds t / fadeSpeed to the alpha, so the screen darkens ever faster;
    // the continuation comes after a second of t whatever the speed.
    const float d = 1.0f / fadeSpeed_;
    float t = 0;
    while (true) {
        if (t >= 1) {
            // The default argument is an empty function, and calling one throws.
            if (complete)
                complete();
            co_await stage::NextFrame{};
            co_return;
        }
        // Without an image the timing still runs, so the continuation comes all the same. At 60
        // frames a second, with a fadeSpeed_ of 1 and a clear image, the steps are 0, 1/60, 2/60
        // and so on; their sum passes 1 when t reaches 11/60, long before the routine ends.
        if (fadeToBlackImage_)
            fadeToBlackImage_->colour.a = std::min(1.0f, fadeToBlackImage_->colour.a + t * d);
        t += GetStage().GetClock().DeltaTime();
        co_await stage::NextFrame{};
    }
}

void GameOptionsManager::Describe(stage::Schema<GameOptionsManager>& schema) {
    schema.Field("missionOptionsRoot", &GameOptionsManager::missionOptionsRoot_)
        .Field("matchOptionsRoot", &GameOptionsManager::matchOptionsRoot_)
        .Field("multiplayerOptionsRoot", &GameOptionsManager::multiplayerOptionsRoot_)
        .Field("scenarioOptionsRoot", &GameOptionsManager::scenarioOptionsRoot_)
        .Field("tutorialOptionsRoot", &GameOptionsManager::tutorialOptionsRoot_);
}

void GameOptionsManager::Awake() {
    helpers::GameConfigHelper* config = helpers::GameConfigHelper::Instance(GetStage());
    if (!config)
        return;
    // Null for a game type without a section, while a section not set in the scene gives an empty
    // reference; both are checked before use.
    base::Ref<stage::Object>* root = nullptr;
    switch (config->GetGameType()) {
        case GameTypeId::Campaign:
            root = &missionOptionsRoot_;
            break;
        case GameTypeId::Match:
            root = &matchOptionsRoot_;
            break;
        case GameTypeId::Multiplayer:
            root = &multiplayerOptionsRoot_;
            break;
        case GameTypeId::Tutorial:
            root = &tutorialOptionsRoot_;
            break;
        case GameTypeId::Scenario:
        case GameTypeId::ScenarioEditor:
            root = &scenarioOptionsRoot_;
            break;
        default:
            break;
    }
    if (root && *root)
        (*root)->SetActive(true);
}

void TeamDifficultyToggleHelper::Describe(stage::Schema<TeamDifficultyToggleHelper>& schema) {
    schema.Field("toggle", &TeamDifficultyToggleHelper::toggle_)
        .Field("expertiseSetting", &TeamDifficultyToggleHelper::expertiseSetting_)
        .Field("teamId", &TeamDifficultyToggleHelper::teamId_)
        .Method("Enable", &TeamDifficultyToggleHelper::Enable)
        .Method("Disable", &TeamDifficultyToggleHelper::Disable)
        .Method("OnTogglePressed", &TeamDifficultyToggleHelper::OnTogglePressed);
}

void TeamDifficultyToggleHelper::Enable() {
    if (!toggle_)
        return;
    toggle_->SetInteractable(true);
    toggle_->SetIsOn(true);
}

void TeamDifficultyToggleHelper::Disable() {
    if (!toggle_)
        return;
    toggle_->SetInteractable(false);
    toggle_->SetIsOn(false);
}

// Only plays the tap sound; the toggle's state is not touched here.
void TeamDifficultyToggleHelper::OnTogglePressed() {
    helpers::GameAudioHelper::PlayButtonTap(GetStage());
}

void DynamicCanvasScaler::Describe(stage::Schema<DynamicCanvasScaler>& schema) {
    schema.Field("referenceAspectRatio", &DynamicCanvasScaler::referenceAspectRatio_)
        .Field("referenceHeight", &DynamicCanvasScaler::referenceHeight_)
        .Field("modifier", &DynamicCanvasScaler::modifier_);
}

void DynamicCanvasScaler::Awake() {
    canvasScaler_ = GetComponent<stage::ui::Canvas>();
}

void DynamicCanvasScaler::AdjustCanvasWidth() {
    const float aspect = ScreenAspect(GetStage());
    if (!canvasScaler_ || aspect <= 0)
        return;
    // On a 16:9 screen the defaults give 2.056 / 1.778 x 800, a reference height of 925; at 37:18
    // it stays 800.
    canvasScaler_->referenceResolution.y = referenceAspectRatio_ / aspect * referenceHeight_ * modifier_;
}

void DynamicWorldCanvasScaler::Describe(stage::Schema<DynamicWorldCanvasScaler>& schema) {
    schema.Field("canvas", &DynamicWorldCanvasScaler::canvas_)
        .Field("baseAspect", &DynamicWorldCanvasScaler::baseAspect_)
        .Field("modifier", &DynamicWorldCanvasScaler::modifier_);
}

void DynamicWorldCanvasScaler::Awake() {
    // A canvas set in the scene wins over one on this object.
    if (!canvas_)
        canvas_ = GetComponent<stage::ui::Canvas>();
}

void DynamicWorldCanvasScaler::ScaleCanvas() {
    if (!canvas_)
        return;
    // At 16:9 the defaults give 1.778 / 2.056, about 0.865, so the canvas shrinks on a narrower
    // screen.
    const float s = modifier_ * ScreenAspect(GetStage()) / baseAspect_;
    canvas_->Owner().GetTransform().SetLocalScale({s, s, 1});
}

CommonCanvas* CommonCanvas::Instance(stage::Stage& stage) {
    return stage.Instance<CommonCanvas>();
}

void CommonCanvas::Awake() {
    // A duplicate leaves before it subscribes, so subscribed_ stays false and OnDestroy has no
    // handler to remove.
    if (CommonCanvas* kept = Instance(GetStage()); kept && kept != this) {
        GetStage().Destroy(Owner());
        return;
    }
    GetStage().SetInstance(this);
    canvas_ = GetComponentInChildren<stage::ui::Canvas>(true);
    sceneLoaded_ = GetScenes().OnSceneLoaded.Add([this](stage::Scene& scene, stage::LoadMode) {
        if (scene.Name() == kGameGuiScene)
            GetStage().Destroy(Owner());
    });
    subscribed_ = true;
}

void CommonCanvas::OnDestroy() {
    if (subscribed_)
        GetScenes().OnSceneLoaded.Remove(sceneLoaded_);
    // A duplicate's destruction must not clear the instance, which is still the kept canvas.
    if (Instance(GetStage()) == this)
        GetStage().SetInstance<CommonCanvas>(nullptr);
}

void DontDestroyOnLoadHelper::Awake() {
    GetStage().KeepAcrossLoads(RootOf(Owner()));
}

void BackgroundSoldiersHelper::Awake() {
    // Awake always subscribes here, so OnDestroy needs no flag.
    sceneLoaded_ = GetScenes().OnSceneLoaded.Add([this](stage::Scene& scene, stage::LoadMode) {
        if (scene.Name() == kGameGuiScene)
            GetStage().Destroy(Owner());
    });
}

void BackgroundSoldiersHelper::OnDestroy() {
    GetScenes().OnSceneLoaded.Remove(sceneLoaded_);
}
