#pragma once
/// The social menu: two buttons that open the leaderboard screen and the achievements
/// screen of our games service. It needs both components to exist when it wakes; an
/// unassigned button is left out.
///
/// Scene fields of both: "leaderboardsViewHelper" (the game backend's leaderboard browser,
/// when the scene has one), "achievementsHelper", "appStoreLeaderboardsHelper" and
/// "appStoreAchievementsHelper"; the menu opens the screens of the two components it
/// finds and reads none of these. Of `DefaultSocialMenuViewHelper`: "leaderboardsButton",
/// "achievementsButton", and "topCarouselMenu" and "leaderboardsIndex", which have no role.

#include "base/ref.h"
#include "core/social/social_menu_view_controller.h"
#include "stage/ui/button.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage::ui {
class CarouselMenu;
}

namespace varnholt::kestrane::core::stage_helpers {

class AchievementsHelper;
class GPGSLeaderboardsHelper;
class GPGSAchievementsHelper;
class AppStoreLeaderboardsHelper;
class AppStoreAchievementsHelper;

class SocialMenuViewHelper : public ::stage::Component, public ISocialMenuViewHelper {
public:
    /// Requires the leaderboard and then the achievements component.
    void Awake() override;

protected:
    /// The tap, then the leaderboard screen.
    void HandleLeaderboardsButtonClick();
    /// The tap, then the achievements screen.
    void HandleAchievementsButtonClick();

    template <class T>
    static void DescribeSocialMenu(::stage::Schema<T>& schema) {
        schema.Field("leaderboardsViewHelper", &SocialMenuViewHelper::leaderboardsViewHelper_)
            .Field("achievementsHelper", &SocialMenuViewHelper::achievementsHelper_)
            .Field("appStoreLeaderboardsHelper", &SocialMenuViewHelper::appStoreLeaderboardsHelper_)
            .Field("appStoreAchievementsHelper", &SocialMenuViewHelper::appStoreAchievementsHelper_);
    }

    SocialMenuViewController socialMenuGUIController_;
    base::Ref<::stage::Component> leaderboardsViewHelper_;
    base::Ref<AchievementsHelper> achievementsHelper_;
    base::Ref<GPGSLeaderboardsHelper> gPGSLeaderboardsHelper_;
    base::Ref<GPGSAchievementsHelper> gPGSAchievementsHelper_;
    base::Ref<AppStoreLeaderboardsHelper> appStoreLeaderboardsHelper_;
    base::Ref<AppStoreAchievementsHelper> appStoreAchievementsHelper_;

private:
    /// The screens themselves, without the tap.
    void ShowLeaderboards();
    void ShowAchievements();
};

class DefaultSocialMenuViewHelper : public SocialMenuViewHelper {
public:
    static void Describe(::stage::Schema<DefaultSocialMenuViewHelper>& schema);

    void Awake() override;
    void OnDestroy() override;

private:
    base::Ref<::stage::ui::Button> leaderboardsButton_;
    base::Ref<::stage::ui::Button> achievementsButton_;
    base::Ref<::stage::ui::CarouselMenu> topCarouselMenu_;
    int leaderboardsIndex_ = 0;
    base::HandlerId leaderboardsClick_{};
    base::HandlerId achievementsClick_{};
};

}  // namespace varnholt::kestrane::core::stage_helpers
