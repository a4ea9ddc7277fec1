#pragma once
/// One step of a tutorial, set in the arena with its id and the key of its text. The
/// step's component is switched on only while it is current; its first enabling starts
/// its one-time set-up. `DoTutorialStep` waits, one frame at a time, until the step is
/// complete; a step with a condition to poll overrides `WaitForTutorialStep`.

#include <optional>
#include <string>

#include "base/ref.h"
#include "core/tutorials/i_tutorial_kinds.h"
#include "core/tutorials/i_tutorial_step_helper.h"
#include "core/tutorials/tutorial_step_controller.h"
#include "core/tutorials/tutorial_step_logic.h"
#include "core/tutorials/tutorial_text_key.h"
#include "stage/world/component.h"
#include "stage/world/routine.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

class GameControllerHelper;
class GameKitPowerupViewHelper;
class PlayerInputHelper;
class TutorialHighlightViewHelper;
class XMLPowerupsDatabaseHelper;
class TurnControllerHelper;
class TutorialHelper;

class TutorialStepHelper : public ::stage::Component, public ITutorialStepHelper {
public:
    static void Describe(::stage::Schema<TutorialStepHelper>& schema);

    /// Raises without the game manager's game or turn controller.
    void Awake() override;
    void OnEnable() override;

    void Init() override {}
    void Reset() override { tutorialStepController_.Reset(); }
    void Enable() override { SetEnabled(true); }
    void Disable() override { SetEnabled(false); }
    bool IsEnabled() override { return Enabled(); }
    base::Ref<ITeamHelper> GetActiveTeam() override { return GetHumanTeam(); }
    int GetId() override { return tutorialStepId_; }
    /// The text of its key in the variant for the device in use, when there is one.
    std::string GetTutorialText() override;
    std::optional<Vector3> GetPointerTarget() override { return std::nullopt; }
    bool TutorialStepIsComplete() override { return tutorialStepController_.IsComplete(); }
    void CompleteTutorialStep() override { tutorialStepController_.SetComplete(); }

    base::Ref<ITeamHelper> GetHumanTeam() { return tutorialStepController_.GetHumanTeam(); }
    base::Ref<ITeamHelper> GetAITeam() { return tutorialStepController_.GetAITeam(); }
    void FreezeInput() { tutorialStepController_.FreezePlayerInput(); }
    void UnfreezeInput() { tutorialStepController_.UnfreezePlayerInput(); }
    void FreezeInputMode(PlayerInputModeId mode) { tutorialStepController_.FreezeMoveInputMode(mode); }
    void UnfreezeInputMode(PlayerInputModeId mode) { tutorialStepController_.UnfreezeMoveInputMode(mode); }

    ::stage::Routine DoTutorialStep();
    /// The tutorial's current step is this one.
    bool IsCurrentStep();
    /// The pointer's last source: a finger, the headset's ray (or a headset hand heard
    /// of before the pointer moved), else the mouse.
    TutorialDevice DeviceInUse();

protected:
    template <class T>
    static void DescribeStep(::stage::Schema<T>& schema) {
        schema.Field("tutorialStepId", &TutorialStepHelper::tutorialStepId_)
            .Field("tutorialTextKey", &TutorialStepHelper::tutorialTextKey_);
    }
    virtual ::stage::Routine WaitForTutorialStep();
    /// The step after it: GoToStep of the tutorial, then done, so the routine moves there.
    void SendBackTo(int stepIndex);

    TutorialStepController tutorialStepController_;
    base::Ref<GameControllerHelper> gameControllerHelper_;
    base::Ref<TurnControllerHelper> turnControllerHelper_;
    base::Ref<PlayerInputHelper> playerInputHelper_;
    base::Ref<TutorialHelper> tutorialHelper_;
    base::Ref<ITeamHelper> playerTeam_;

private:
    int tutorialStepId_ = 0;
    std::string tutorialTextKey_;
};

/// A step of the first tutorial: hears the input mode and the tutorial unit's selection.
class PlayerInputTutorialStepHelper : public TutorialStepHelper, public IPlayerInputTutorialStepHelper {
public:
    void OnEnable() override;
    void OnDestroy() override;
    /// 8 above the tutorial unit.
    std::optional<Vector3> GetPointerTarget() override;
    void HandlePlayerInputModeChanged(PlayerInputModeId) override {}
    void HandlePlayerSelectedUnit(base::Ref<IUnitHelper>) override {}
    base::Ref<IUnitHelper> GetTutorialUnit() { return playerInputTutorialStepController_.GetTutorialUnit(); }

protected:
    PlayerInputTutorialStepController playerInputTutorialStepController_;
};

/// A step of the powerups tutorial: hears the input mode, and reaches the kit panel,
/// the highlight and the powerup database.
class PlayerPowerupsTutorialStepHelper : public TutorialStepHelper, public IPlayerPowerupsTutorialStepHelper {
public:
    /// Raises "The XML Powerups Database Helper was not found in the scene." without one.
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Init() override {}
    /// 8 above the tutorial unit.
    std::optional<Vector3> GetPointerTarget() override;
    void HandlePlayerInputModeChanged(PlayerInputModeId) override {}
    void HandlePlayerSelectedUnit(base::Ref<IUnitHelper>) override {}
    /// Looked up once; raises "The Powerup Game GUI Helper was not found in the scene.".
    base::Ref<IGameKitPowerupViewHelper> GetPowerupGameGUIHelper() override;
    /// Looked up once; raises "The Tutorial Highlight GUI Helper was not found in the scene.".
    base::Ref<ITutorialHighlightViewHelper> GetTutorialHighlightGUIHelper() override;
    base::Ref<IUnitHelper> GetTutorialUnit() {
        return playerPowerupsTutorialStepController_.GetTutorialUnit();
    }

protected:
    /// Both input modes locked, as most of the powerups steps want them.
    void FreezeBothModes();
    PlayerPowerupsTutorialStepController playerPowerupsTutorialStepController_;

private:
    base::Ref<GameKitPowerupViewHelper> powerupGameGUIHelper_;
    base::Ref<TutorialHighlightViewHelper> tutorialHighlightGUIHelper_;
    base::Ref<XMLPowerupsDatabaseHelper> xmlPowerupsDatabaseHelper_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
