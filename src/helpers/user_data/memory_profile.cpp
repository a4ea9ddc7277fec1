#include "helpers/user_data/memory_profile.h"

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "helpers/user_data/player_prefs_user_data_helper.h"
#include "helpers/user_data/user_data_helper.h"
#include "stage/storage/preferences.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

UserDataHelper& AddProfileKeptInMemory(::stage::Stage& stage, int experienceTier) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("kestrane-profile-in-memory-" + std::to_string(::getpid())) /
                                       "preferences.json";
    auto preferences = std::make_shared<::stage::Preferences>(file, stage.Log());
    preferences->SetInt(UserDataHelper::ExperiencePointsTierKey, experienceTier);
    preferences->SetInt(UserDataHelper::FirstRunKey, 0);

    // A later copy would step aside for the profile already kept.
    if (auto* kept = stage.Instance<UserDataHelper>())
        stage.DestroyImmediate(kept->Owner());
    ::stage::Object& object = stage.CreateObject("Profile");
    // The store first: the profile finds it on its object when it wakes.
    object.AddComponent<PlayerPrefsUserDataHelper>().UsePreferences(std::move(preferences));
    return object.AddComponent<UserDataHelper>();
}

}  // namespace varnholt::kestrane::core::stage_helpers
