#pragma once
/// Components that scene data may hold for platforms this game does not serve: they
/// have no behaviour. They live in the global namespace. So does a second
/// `LeaderboardsHelper`, which code inside the game's namespace never meets: there the
/// name means the command-points leaderboard (helpers/achievements/leaderboards_helper.h),
/// and this one is only ever named `::LeaderboardsHelper` or, in scene data,
/// "LeaderboardsHelper" (the game's own is abstract and has no scene name).

#include "base/ref.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {
class GPGSHelper;
}

class LeaderboardsHelper : public stage::Component {
public:
    static void Describe(stage::Schema<LeaderboardsHelper>&) {}
};

class LeaderboardsScoreHelper : public stage::Component {
public:
    static void Describe(stage::Schema<LeaderboardsScoreHelper>&) {}
};

class SteamCloudHelper : public stage::Component {
public:
    static void Describe(stage::Schema<SteamCloudHelper>&) {}
};

class LumenHelper : public stage::Component {
public:
    static void Describe(stage::Schema<LumenHelper>&) {}
};

/// A plain record without operations.
class LumenScoresManagerHelper {};

/// Scene field "gpgsHelper": the sign-in it would speak for; nothing reads it.
class SocialPluginHelper : public stage::Component {
public:
    static void Describe(stage::Schema<SocialPluginHelper>& schema);
    void Awake() override {}

private:
    base::Ref<varnholt::kestrane::core::stage_helpers::GPGSHelper> gpgsHelper_;
};
