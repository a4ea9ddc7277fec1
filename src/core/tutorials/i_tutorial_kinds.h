#pragma once
/// What the two tutorials' components and steps offer their controllers: the first
/// tutorial (select, move, attack) reaches the kit panel to switch it off; its steps
/// hear the input mode and the selection of the tutorial unit; the powerups tutorial's
/// steps also reach the kit panel and the highlight.

#include "base/ref.h"
#include "core/input/player_input_mode_id.h"

namespace varnholt::kestrane::core {

class IGameKitPowerupViewHelper;
class ITutorialHighlightViewHelper;
class IUnitHelper;

class IPlayerInputTutorialHelper {
public:
    virtual ~IPlayerInputTutorialHelper() = default;
    /// Throws when the scene has no kit panel.
    virtual base::Ref<IGameKitPowerupViewHelper> GetGamePowerupGUIHelper() = 0;
};

class IPlayerInputTutorialStepHelper {
public:
    virtual ~IPlayerInputTutorialStepHelper() = default;
    virtual void HandlePlayerInputModeChanged(PlayerInputModeId mode) = 0;
    virtual void HandlePlayerSelectedUnit(base::Ref<IUnitHelper> unit) = 0;
};

class IPlayerPowerupsTutorialStepHelper {
public:
    virtual ~IPlayerPowerupsTutorialStepHelper() = default;
    virtual void Init() = 0;
    virtual void HandlePlayerInputModeChanged(PlayerInputModeId mode) = 0;
    virtual void HandlePlayerSelectedUnit(base::Ref<IUnitHelper> unit) = 0;
    virtual base::Ref<IGameKitPowerupViewHelper> GetPowerupGameGUIHelper() = 0;
    virtual base::Ref<ITutorialHighlightViewHelper> GetTutorialHighlightGUIHelper() = 0;
};

}  // namespace varnholt::kestrane::core
