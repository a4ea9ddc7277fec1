/*
 * Connects the social menu's buttons to the two games service screens. Awake finds the leaderboard
 * and achievements components, and the default menu then attaches a click handler to each button
 * it has. A click plays the tap sound and asks the matching component to show its view, so no
 * screen is loaded from here. OnDestroy detaches the handlers.
 */
#include "helpers/achievements/social_menu_view_helper.h"

#include "helpers/achievements/achievements_helper.h"
#include "helpers/achievements/leaderboards_helper.h"
#include "helpers/audio/game_audio_helper.h"
#include "helpers/kestrane_exception.h"
#include "stage/ui/carousel_menu.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered =
    ::stage::RegisterComponent<DefaultSocialMenuViewHelper>("DefaultSocialMenuViewHelper");
}  // namespace

// Both lookups throw on failure, so a menu that woke normally has found both components.
void SocialMenuViewHelper::Awake() {
    gPGSLeaderboardsHelper_ = GetStage().FindObjectOfType<GPGSLeaderboardsHelper>(true);
    if (!gPGSLeaderboardsHelper_)
        throw KestraneException("The Leaderboards Helper was not found in the scene.");
    gPGSAchievementsHelper_ = GetStage().FindObjectOfType<GPGSAchievementsHelper>(true);
    if (!gPGSAchievementsHelper_)
        throw KestraneException("The Achievements Helper was not found in the scene.");
}

void SocialMenuViewHelper::HandleLeaderboardsButtonClick() {
    GameAudioHelper::PlayButtonTap(GetStage());
    ShowLeaderboards();
}

void SocialMenuViewHelper::HandleAchievementsButtonClick() {
    GameAudioHelper::PlayButtonTap(GetStage());
    ShowAchievements();
}

void SocialMenuViewHelper::ShowLeaderboards() {
    // Checked again at each click, because the component found in Awake may be gone by then; the
    // click then only makes its sound.
    if (gPGSLeaderboardsHelper_)
        gPGSLeaderboardsHelper_->ShowLeaderboardsView();
}

void SocialMenuViewHelper::ShowAchievements() {
    if (gPGSAchievementsHelper_)
        gPGSAchievementsHelper_->ShowAchievementsView();
}

void DefaultSocialMenuViewHelper::Describe(::stage::Schema<DefaultSocialMenuViewHelper>& schema) {
    DescribeSocialMenu(schema);
    schema.Field("leaderboardsButton", &DefaultSocialMenuViewHelper::leaderboardsButton_)
        .Field("achievementsButton", &DefaultSocialMenuViewHelper::achievementsButton_)
        .Field("topCarouselMenu", &DefaultSocialMenuViewHelper::topCarouselMenu_)
        .Field("leaderboardsIndex", &DefaultSocialMenuViewHelper::leaderboardsIndex_);
}

void DefaultSocialMenuViewHelper::Awake() {
    // The base goes first: if it throws for a missing component, no click handler has been
    // attached yet.
    SocialMenuViewHelper::Awake();
    if (leaderboardsButton_)
        leaderboardsClick_ = leaderboardsButton_->Clicked.Add(
            [this](::stage::ui::Button&) { HandleLeaderboardsButtonClick(); });
    if (achievementsButton_)
        achievementsClick_ = achievementsButton_->Clicked.Add(
            [this](::stage::ui::Button&) { HandleAchievementsButtonClick(); });
}

// The handlers capture this and were added without an owner, so a button that outlives the menu
// would call into a destroyed object if they stayed.
void DefaultSocialMenuViewHelper::OnDestroy() {
    if (leaderboardsButton_)
        leaderboardsButton_->Clicked.Remove(leaderboardsClick_);
    if (achievementsButton_)
        achievementsButton_->Clicked.Remove(achievementsClick_);
}

}  // namespace varnholt::kestrane::core::stage_helpers
