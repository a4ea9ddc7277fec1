/*
 * Registers and describes the small components that hold each option toggle's value, and plays
 * their shared tap. The set-up screen reads those values straight from the public fields. The one
 * component with more logic picks a list of sprites by colour set at start and hands them to the
 * team images.
 */
#include "helpers/setup/match_option_toggles.h"

#include "helpers/audio/game_audio_helper.h"
#include "helpers/game_config/game_config_helper.h"
#include "stage/ui/image.h"
#include "stage/world/object.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
// The chain stops at the first registration that returns false, and the types after it would then
// not be registered.
const bool registered = ::stage::RegisterComponent<GameModeViewHelper>("GameModeViewHelper") &&
                        ::stage::RegisterComponent<UnitCountToggleHelper>("UnitCountToggleHelper") &&
                        ::stage::RegisterComponent<TeamTypeViewHelper>("TeamTypeViewHelper") &&
                        ::stage::RegisterComponent<PlayerTeamToggleHelper>("PlayerTeamToggleHelper") &&
                        ::stage::RegisterComponent<TeamTypesViewHelper>("TeamTypesViewHelper");
}  // namespace

void OptionToggleHelper::OnTogglePressed() {
    GameAudioHelper::PlayButtonTap(GetStage());
}

void GameModeViewHelper::Describe(::stage::Schema<GameModeViewHelper>& schema) {
    schema.Field("gameMode", &GameModeViewHelper::gameMode)
        .Method("OnTogglePressed", &GameModeViewHelper::OnTogglePressed);
}

void UnitCountToggleHelper::Describe(::stage::Schema<UnitCountToggleHelper>& schema) {
    schema.Field("unitCount", &UnitCountToggleHelper::unitCount)
        .Method("OnTogglePressed", &UnitCountToggleHelper::OnTogglePressed);
}

void TeamTypeViewHelper::Describe(::stage::Schema<TeamTypeViewHelper>& schema) {
    schema.Field("playerType", &TeamTypeViewHelper::playerType)
        .Method("OnTogglePressed", &TeamTypeViewHelper::OnTogglePressed);
}

void PlayerTeamToggleHelper::Describe(::stage::Schema<PlayerTeamToggleHelper>& schema) {
    schema.Field("teamIndex", &PlayerTeamToggleHelper::teamIndex)
        .Method("OnTogglePressed", &PlayerTeamToggleHelper::OnTogglePressed);
}

void TeamTypesViewHelper::Describe(::stage::Schema<TeamTypesViewHelper>& schema) {
    schema.Field("teamImages", &TeamTypesViewHelper::teamImages_)
        .Field("teamSprites", &TeamTypesViewHelper::teamSprites_)
        .Field("teamSpritesSet", &TeamTypesViewHelper::teamSpritesSet_);
}

void TeamTypesViewHelper::Start() {
    GameConfigHelper* config = GameConfigHelper::Instance(GetStage());
    // Without a configuration the set is -1, which leads to the plain teamSprites list.
    const int set = config ? config->GetMaterialSetId() : -1;
    const std::vector<std::string>* sprites = &teamSprites_;
    // With two sets, ids 0 and 1 pick their own sprites, while -1 or 2 falls back to teamSprites
    // instead of reading out of range.
    if (set >= 0 && set < static_cast<int>(teamSpritesSet_.size()))
        sprites = &teamSpritesSet_[static_cast<std::size_t>(set)].teamSprites;
    // Stops at the shorter list: with four images and three sprites the fourth image keeps its
    // picture. An empty image is skipped without shifting the sprites after it.
    for (std::size_t i = 0; i < teamImages_.size() && i < sprites->size(); ++i)
        if (teamImages_[i])
            teamImages_[i]->sprite = (*sprites)[i];
}

}  // namespace varnholt::kestrane::core::stage_helpers
