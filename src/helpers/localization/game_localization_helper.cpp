/*
 * Keeps one text table per stage and moves on to the next scene once that table is ready. Awake
 * reads the texts and claims the instance, and Start then runs the routine that waits and loads.
 * The static Text lets callers ask without holding the table.
 */
#include "helpers/localization/game_localization_helper.h"

#include "helpers/kept_instance.h"
#include "stage/world/object.h"
#include "stage/world/scenes.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered = ::stage::RegisterComponent<GameLocalizationHelper>("GameLocalizationHelper");
}

void GameLocalizationHelper::Describe(::stage::Schema<GameLocalizationHelper>& schema) {
    schema.Field("version", &GameLocalizationHelper::version_)
        .Field("localizationURL", &GameLocalizationHelper::localizationURL_)
        .Field("nextScene", &GameLocalizationHelper::nextScene_)
        // Before the views of its scene, which take their texts when they wake or start.
        .WakePriority(-900);
}

LocalizationHelper* GameLocalizationHelper::Instance(::stage::Stage& stage) {
    return stage.Instance<GameLocalizationHelper>();
}

std::string GameLocalizationHelper::Text(::stage::Stage& stage, const std::string& key) {
    LocalizationHelper* table = Instance(stage);
    return table ? table->GetLocalizedValue(key) : "Text not found";
}

// The test for an earlier table comes before the base Awake, so a duplicate neither subscribes to
// a downloader nor reads the file; KeepAsInstance alone would notice it too late.
void GameLocalizationHelper::Awake() {
    if (LocalizationHelper* kept = Instance(GetStage()); kept && kept != this) {
        GetStage().Destroy(Owner());
        return;
    }
    // A table without its downloader raises here and never becomes the instance.
    LocalizationHelper::Awake();
    kept_ = KeepAsInstance(*this);
}

// Replaces the base Start, whose wait is part of the routine here. A table that was not kept must
// not load a scene.
void GameLocalizationHelper::Start() {
    if (kept_)
        StartRoutine(LoadTextsThenPreload());
}

::stage::Routine GameLocalizationHelper::LoadTextsThenPreload() {
    co_await StartTable();
    if (!nextScene_.empty())
        GetStage().GetScenes().Load(nextScene_);
}

}  // namespace varnholt::kestrane::core::stage_helpers
