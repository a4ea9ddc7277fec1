#pragma once
/// The game's parts as the HUD's views find them: through the game manager, else in
/// the loaded scenes; none when neither has them.

#include "base/ref.h"

namespace stage {
class Stage;
}
namespace varnholt::core {
class ICameraHelper;
}

namespace varnholt::kestrane::core::stage_helpers {

class GameControllerHelper;
class TurnControllerHelper;

TurnControllerHelper* FindTurnController(::stage::Stage& stage);
GameControllerHelper* FindGameController(::stage::Stage& stage);
/// The game camera, once it has registered with the game manager at a game's build.
base::Ref<::varnholt::core::ICameraHelper> FindGameCamera(::stage::Stage& stage);

}  // namespace varnholt::kestrane::core::stage_helpers
