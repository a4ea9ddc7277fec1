/*
 * Publishes the scene's map on waking, registering the component first and then passing its scene
 * path to the game configuration that the register holds.
 */
#include "helpers/menus/map_config_helper.h"

#include "helpers/game_config/game_config_helper.h"
#include "helpers/reference_register/reference_register_helper.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered = ::stage::RegisterComponent<MapConfigHelper>("MapConfigHelper");
}  // namespace

void MapConfigHelper::Describe(::stage::Schema<MapConfigHelper>& schema) {
    schema.Field("mapScenePath", &MapConfigHelper::mapScenePath_);
}

void MapConfigHelper::Awake() {
    ReferenceRegisterHelper* reg = ReferenceRegisterHelper::Instance(GetStage());
    if (!reg)
        return;
    // Registration does not depend on a game configuration: without one the component can still be
    // found, only the scene name is not written.
    reg->SetMapConfigHelper(base::Ref<MapConfigHelper>(this));
    gameConfigHelper_ = reg->GetGameConfigHelper();
    if (gameConfigHelper_)
        gameConfigHelper_->SetMapSceneName(mapScenePath_);
}

}  // namespace varnholt::kestrane::core::stage_helpers
