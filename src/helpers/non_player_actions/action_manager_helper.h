#pragma once
/// Keeps the list of the units in the loaded scenes for the arena's self-controlled
/// actions, so that their target searches filter one list instead of searching the
/// scenes each time. While a game runs the list is refreshed every
/// `unitCheckInterval` game seconds (scene field, 5); afterwards it keeps its last
/// content. Units made or lost between two refreshes are seen at the next one, so
/// readers check every entry.
///
/// One per stage: the first kept across scene loads; a later copy (an arena loaded
/// for the next game) hands its scene's game state to the kept one and removes its
/// own object, which is therefore a root object of its own.

#include <vector>

#include "base/ref.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core {
class IUnitHelper;
struct GameEventArgs;
}  // namespace varnholt::kestrane::core

namespace varnholt::kestrane::core::stage_helpers {

class GameControllerHelper;

class ActionManagerHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<ActionManagerHelper>& schema);
    static ActionManagerHelper* Instance(::stage::Stage& stage);

    void Awake() override;
    void OnDestroy() override;

    /// The units of the last refresh; empty before the first.
    std::vector<base::Ref<IUnitHelper>> GetSceneUnits() const { return currentSceneUnits_; }

    float unitCheckInterval = 5;

private:
    /// Follows the game state of the loaded scenes, when it is not the one followed already.
    void LinkGameController();
    void HandleGameStarted(const GameEventArgs& args);
    ::stage::Routine RefreshWhileRunning();

    base::Ref<GameControllerHelper> gameController_;
    std::vector<base::Ref<IUnitHelper>> currentSceneUnits_;
    ::stage::RoutineHandle refresh_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
