#pragma once
/// The main menu's settings panel: sign in to and out of the platform games service,
/// and whether adverts may be picked to suit the player. The consent is kept in the
/// preferences under "AAIDConsentKey" as "accept" or "deny" (nothing stored reads as
/// "deny") and handed to the adverts as their personalised-ads consent; a stored choice
/// is handed over again whenever the panel is made, so it holds from the start of a run
/// and not only from the moment the toggle changes.
///
/// Authored active, the panel hides itself when it starts. Showing it refreshes it and
/// lets its `MenuToggleHelper` (when there is one) close the other panels; its close
/// button is bound to `Hide` and to that helper's `OnHide` in the scene data.
///
/// Scene fields: "signInText", "appleSignInButton", "playGamesSignInButton",
/// "personalisedAdsToggle", "adSettingsRoot". The Apple button never shows.

#include <string>

#include "base/event.h"
#include "base/ref.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage {
class Object;
namespace ui {
class Button;
class Text;
class Toggle;
}  // namespace ui
}  // namespace stage

namespace varnholt::kestrane::core::stage_helpers {

class AuthenticationHelper;

class SettingsViewHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<SettingsViewHelper>& schema);

    static constexpr const char* kConsentKey = "AAIDConsentKey";
    static constexpr const char* kAccept = "accept";
    static constexpr const char* kDeny = "deny";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Show();
    void Hide();
    void Refresh();
    void DoGPGPSignInPressed();
    void DoAppleSignInPressed();
    void DoSigOutPressed();
    void DoFacebookSignInPressed();
    /// The toggle's state decides, not the argument.
    void DoAdsSettingsChanged(bool value);
    void AuthHelper_OnAuthenticationComplete(bool authenticated);
    void Instance_OnAuthenticated(std::string accessToken, std::string userId);

private:
    std::string StoredConsent();

    base::Ref<::stage::ui::Text> signInText_;
    base::Ref<::stage::ui::Button> appleSignInButton_;
    base::Ref<::stage::ui::Button> playGamesSignInButton_;
    base::Ref<::stage::ui::Toggle> personalisedAdsToggle_;
    base::Ref<::stage::Object> adSettingsRoot_;
    base::Ref<AuthenticationHelper> authHelper_;
    base::HandlerId authComplete_{};
    bool subscribed_ = false;
};

}  // namespace varnholt::kestrane::core::stage_helpers
