/*
 * Passes command points from the profile to the games service. The leaderboard base class
 * subscribes to the profile's change event when it wakes, and each change reads the current value
 * back and hands it to the subclass's SubmitCommandPoints. The scores manager follows the same
 * pattern with the sign-in event, handing the auth code and user id to AuthenticateUser. Both
 * throw from Awake when the component they listen to is not found.
 */
#include "helpers/achievements/leaderboards_helper.h"

#include <stdexcept>

#include "helpers/kestrane_exception.h"
#include "helpers/platform/gpgs_helper.h"
#include "helpers/user_data/user_data_helper.h"
#include "services/games/games.h"
#include "stage/world/scenes.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registeredGpgs = ::stage::RegisterComponent<GPGSLeaderboardsHelper>("GPGSLeaderboardsHelper");
const bool registeredAppStore =
    ::stage::RegisterComponent<AppStoreLeaderboardsHelper>("AppStoreLeaderboardsHelper");
const bool registeredSteam = ::stage::RegisterComponent<SteamLeaderboardsHelper>("SteamLeaderboardsHelper");
}  // namespace

void LeaderboardsHelper::Awake() {
    // The profile kept from before, not the copy that a later "preload" brings and removes.
    userDataHelper_ = GetStage().Instance<UserDataHelper>();
    if (!userDataHelper_)
        userDataHelper_ = GetStage().FindObjectOfType<UserDataHelper>(true);
    if (!userDataHelper_)
        throw KestraneException("The User Data Helper was not found in the scene.");
    // The event carries no value, so the handler asks the profile for it, after checking that the
    // profile still exists.
    userDataHelper_->OnCommandPointsValueChanged.Add(*this, [this] {
        if (userDataHelper_)
            SubmitCommandPoints(userDataHelper_->GetCommandPointsValue());
    });
}

void GPGSLeaderboardsHelper::Describe(::stage::Schema<GPGSLeaderboardsHelper>& schema) {
    schema.Field("leaderboardId", &GPGSLeaderboardsHelper::leaderboardId_);
}

void GPGSLeaderboardsHelper::SubmitCommandPoints(std::int64_t commandPointsValue) {
    services::Games& games = GetStage().Get<services::Games>();
    // Dropped, not kept, while signed out: the next change reports the value then.
    if (games.IsAuthenticated())
        games.ReportScore(leaderboardId_, commandPointsValue, {});
}

void GPGSLeaderboardsHelper::ShowLeaderboardsView() {
    ::stage::Scenes& scenes = GetStage().GetScenes();
    // An additive load leaves the open scenes in place, so without this check a second tap would
    // stack another copy of the screen.
    if (!scenes.IsLoaded(kScreenScene))
        scenes.Load(kScreenScene, ::stage::LoadMode::Additive);
}

void GPGSLeaderboardsHelper::GetTop10Entries(std::function<void(std::vector<LeaderboardEntry>)>,
                                             std::function<void(LeaderboardEntry)>) {
    throw std::logic_error("The top ten entries are not implemented for this leaderboard.");
}

void GPGSLeaderboardsHelper::GetPlayerEntry(std::function<void(LeaderboardEntry)>) {
    throw std::logic_error("The player's entry is not implemented for this leaderboard.");
}

void ScoresManagerHelper::Awake() {
    gpgsHelper_ = GetStage().FindObjectOfType<GPGSHelper>(true);
    if (!gpgsHelper_)
        throw KestraneException("The AuthenticationHelper was not found in the scene.");
    // A failed sign-in is ignored here. The handler id is kept so that OnDestroy can take off
    // exactly this handler.
    authenticationHandler_ = gpgsHelper_->OnAuthenticationComplete().Add(*this, [this](bool authenticated) {
        if (authenticated && gpgsHelper_)
            AuthenticateUser(gpgsHelper_->GetServerAuthCode(), gpgsHelper_->GetLocalUserId());
    });
}

void ScoresManagerHelper::OnDestroy() {
    if (gpgsHelper_)
        gpgsHelper_->OnAuthenticationComplete().Remove(authenticationHandler_);
}

// The flags may be set in either order: with only one of them true nothing is raised. The raise is
// not remembered, so a further call with both set raises the event again.
void ScoresManagerHelper::TryHandleAuthentication() {
    if (authenticated_ && registered_)
        OnAuthenticated.Raise(true);
}

}  // namespace varnholt::kestrane::core::stage_helpers
