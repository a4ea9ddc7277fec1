/*
 * Registers the placeholder components under the names that scene data uses; only the social
 * plugin has a field to bind.
 */
#include "helpers/achievements/platform_placeholders.h"

#include "helpers/platform/gpgs_helper.h"

namespace {
// This is the global class, because no game namespace is opened here; the abstract one of the same
// name could not be registered.
const bool registeredLeaderboards = stage::RegisterComponent<LeaderboardsHelper>("LeaderboardsHelper");
const bool registeredScore = stage::RegisterComponent<LeaderboardsScoreHelper>("LeaderboardsScoreHelper");
const bool registeredSteamCloud = stage::RegisterComponent<SteamCloudHelper>("SteamCloudHelper");
const bool registeredLumen = stage::RegisterComponent<LumenHelper>("LumenHelper");
const bool registeredSocialPlugin = stage::RegisterComponent<SocialPluginHelper>("SocialPluginHelper");
}  // namespace

void SocialPluginHelper::Describe(stage::Schema<SocialPluginHelper>& schema) {
    schema.Field("gpgsHelper", &SocialPluginHelper::gpgsHelper_);
}
