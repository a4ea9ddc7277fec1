#include "shot_profile.h"

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "helpers/user_data/player_prefs_user_data_helper.h"
#include "helpers/user_data/user_data_helper.h"
#include "stage/storage/preferences.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace shot {

void AddProfile(stage::Stage& stage, int experienceTier) {
    namespace helpers = varnholt::kestrane::core::stage_helpers;
    // The key-value store over preferences of its own, in a folder that does not exist
    // and is never written: a picture's run leaves the player's profile as it was.
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("kestrane-shot-profile-" + std::to_string(::getpid())) /
                                       "preferences.json";
    auto preferences = std::make_shared<stage::Preferences>(file, stage.Log());
    preferences->SetInt(helpers::UserDataHelper::ExperiencePointsTierKey, experienceTier);
    preferences->SetInt(helpers::UserDataHelper::FirstRunKey, 0);

    // The start-up scene's own profile goes first: a later copy would step aside for it.
    if (auto* kept = stage.FindObjectOfType<helpers::UserDataHelper>(true))
        stage.DestroyImmediate(kept->Owner());
    stage::Object& profile = stage.CreateObject("Profile");
    // The store first: the profile finds it on its object when it wakes.
    profile.AddComponent<helpers::PlayerPrefsUserDataHelper>().UsePreferences(std::move(preferences));
    profile.AddComponent("UserDataHelper");
}

}  // namespace shot
