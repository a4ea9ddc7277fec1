#include "shot_profile.h"

#include "helpers/user_data/memory_profile.h"

namespace shot {

void AddProfile(stage::Stage& stage, int experienceTier) {
    varnholt::kestrane::core::stage_helpers::AddProfileKeptInMemory(stage, experienceTier);
}

}  // namespace shot
