#pragma once
/// Small components the menu scenes are built from:
/// - `FadeToBlack`: fades "fadeToBlackImage" to opaque before a game is built, then
///   runs the caller's continuation about a second after the start, whatever the
///   speed (a faster "fadeSpeed" only darkens sooner).
/// - `GameOptionsManager`: shows the option section of the configured game type
///   (campaign: "missionOptionsRoot", match, multiplayer, tutorial, and scenario for
///   both scenario types); it hides nothing.
/// - `TeamDifficultyToggleHelper`: a difficulty toggle of a team's set-up; the set-up
///   screens read "expertiseSetting" and "teamId" of the toggle that is on.
/// - `DynamicCanvasScaler`, `DynamicWorldCanvasScaler`: keep a canvas in proportion on
///   screens wider or narrower than the 37:18 the layouts were made for.
/// - `CommonCanvas`: the one menu canvas kept across the menu scenes; a later one
///   removes itself, and the kept one goes when "game_gui" loads.
/// - `DontDestroyOnLoadHelper` keeps its root object across loads;
///   `BackgroundSoldiersHelper` removes its object when "game_gui" loads.
/// - `TransitionHelper`, `LoadingScreenHelper`, `DestroyUnitButton`: markers for the
///   scene data, with no behaviour of their own.

#include <functional>
#include <string>
#include <vector>

#include "base/event.h"
#include "base/ref.h"
#include "core/game_config/expertise_setting.h"
#include "stage/world/component.h"
#include "stage/world/routine.h"
#include "stage/world/schema.h"

namespace stage {
class Object;
class Scene;
enum class LoadMode;
namespace ui {
class Canvas;
class Image;
class Toggle;
struct Sprite;
}  // namespace ui
}  // namespace stage

class FadeToBlack : public stage::Component {
public:
    static void Describe(stage::Schema<FadeToBlack>& schema);
    void StartFadeToBlack(std::function<void()> complete = {});

private:
    stage::Routine DoFadeToBlack(std::function<void()> complete);

    base::Ref<stage::ui::Image> fadeToBlackImage_;
    float fadeSpeed_ = 1;
};

class GameOptionsManager : public stage::Component {
public:
    static void Describe(stage::Schema<GameOptionsManager>& schema);
    void Awake() override;

private:
    base::Ref<stage::Object> missionOptionsRoot_;
    base::Ref<stage::Object> matchOptionsRoot_;
    base::Ref<stage::Object> multiplayerOptionsRoot_;
    base::Ref<stage::Object> scenarioOptionsRoot_;
    base::Ref<stage::Object> tutorialOptionsRoot_;
};

class TeamDifficultyToggleHelper : public stage::Component {
public:
    static void Describe(stage::Schema<TeamDifficultyToggleHelper>& schema);
    /// Interactable and on.
    void Enable();
    /// Neither.
    void Disable();
    void OnTogglePressed();

    varnholt::kestrane::core::ExpertiseSetting GetExpertiseSetting() const { return expertiseSetting_; }
    int GetTeamId() const { return teamId_; }
    stage::ui::Toggle* GetToggle() const { return toggle_.Get(); }

private:
    base::Ref<stage::ui::Toggle> toggle_;
    varnholt::kestrane::core::ExpertiseSetting expertiseSetting_ =
        varnholt::kestrane::core::ExpertiseSetting::Unknown;
    int teamId_ = 0;
};

/// The sprites of one team's colour set, for scene data.
struct TeamSpriteSet {
    template <class S>
    static void Describe(S& schema) {
        schema.Field("teamSprites", &TeamSpriteSet::teamSprites);
    }

    std::vector<std::string> teamSprites;
};

class DynamicCanvasScaler : public stage::Component {
public:
    static void Describe(stage::Schema<DynamicCanvasScaler>& schema);
    void Awake() override;
    void Start() override { AdjustCanvasWidth(); }
    void Update() override { AdjustCanvasWidth(); }
    /// The reference height becomes referenceAspectRatio / screen aspect x
    /// referenceHeight x modifier; the reference width stays.
    void AdjustCanvasWidth();

private:
    base::Ref<stage::ui::Canvas> canvasScaler_;
    float referenceAspectRatio_ = 37.0f / 18.0f;
    float referenceHeight_ = 800;
    float modifier_ = 1;
};

class DynamicWorldCanvasScaler : public stage::Component {
public:
    static void Describe(stage::Schema<DynamicWorldCanvasScaler>& schema);
    void Awake() override;
    void Start() override { ScaleCanvas(); }
    void Update() override { ScaleCanvas(); }
    /// Scales the canvas's object by modifier x screen aspect / baseAspect across and up.
    void ScaleCanvas();

private:
    base::Ref<stage::ui::Canvas> canvas_;
    float baseAspect_ = 37.0f / 18.0f;
    float modifier_ = 1;
};

class CommonCanvas : public stage::Component {
public:
    static void Describe(stage::Schema<CommonCanvas>&) {}
    static CommonCanvas* Instance(stage::Stage& stage);
    void Awake() override;
    void OnDestroy() override;
    stage::ui::Canvas* GetCanvas() const { return canvas_.Get(); }

private:
    base::Ref<stage::ui::Canvas> canvas_;
    base::HandlerId sceneLoaded_{};
    bool subscribed_ = false;
};

class DontDestroyOnLoadHelper : public stage::Component {
public:
    static void Describe(stage::Schema<DontDestroyOnLoadHelper>&) {}
    void Awake() override;
};

class BackgroundSoldiersHelper : public stage::Component {
public:
    static void Describe(stage::Schema<BackgroundSoldiersHelper>&) {}
    void Awake() override;
    void OnDestroy() override;

private:
    base::HandlerId sceneLoaded_{};
};

class TransitionHelper : public stage::Component {
public:
    static void Describe(stage::Schema<TransitionHelper>&) {}
};

class LoadingScreenHelper : public stage::Component {
public:
    static void Describe(stage::Schema<LoadingScreenHelper>&) {}
};

class DestroyUnitButton : public stage::Component {
public:
    static void Describe(stage::Schema<DestroyUnitButton>&) {}
};
