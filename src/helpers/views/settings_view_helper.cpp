/*
 * Drives a settings panel that joins three sources of state: the authentication helper, the stored
 * preferences and the adverts service. Awake subscribes to sign-in results and passes on a stored
 * advert choice, then Start hides the panel. The press handlers act on the authentication helper,
 * and Refresh copies the current state back into the widgets. A toggle change goes the other way,
 * into the preferences and then to the adverts.
 */
#include "helpers/views/settings_view_helper.h"

#include "helpers/audio/game_audio_helper.h"
#include "helpers/platform/authentication_helper.h"
#include "helpers/views/menu_toggle_helper.h"
#include "services/adverts/adverts.h"
#include "stage/storage/preferences.h"
#include "stage/storage/storage.h"
#include "stage/ui/button.h"
#include "stage/ui/text.h"
#include "stage/ui/toggle.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered = ::stage::RegisterComponent<SettingsViewHelper>("SettingsViewHelper");
}  // namespace

void SettingsViewHelper::Describe(::stage::Schema<SettingsViewHelper>& schema) {
    schema.Field("signInText", &SettingsViewHelper::signInText_)
        .Field("appleSignInButton", &SettingsViewHelper::appleSignInButton_)
        .Field("playGamesSignInButton", &SettingsViewHelper::playGamesSignInButton_)
        .Field("personalisedAdsToggle", &SettingsViewHelper::personalisedAdsToggle_)
        .Field("adSettingsRoot", &SettingsViewHelper::adSettingsRoot_)
        .Method("Show", &SettingsViewHelper::Show)
        .Method("Hide", &SettingsViewHelper::Hide)
        .Method("DoGPGPSignInPressed", &SettingsViewHelper::DoGPGPSignInPressed)
        .Method("DoAppleSignInPressed", &SettingsViewHelper::DoAppleSignInPressed)
        .Method("DoSigOutPressed", &SettingsViewHelper::DoSigOutPressed)
        .Method("DoFacebookSignInPressed", &SettingsViewHelper::DoFacebookSignInPressed)
        .Method("DoAdsSettingsChanged", &SettingsViewHelper::DoAdsSettingsChanged);
}

void SettingsViewHelper::Awake() {
    authHelper_ = GetStage().FindObjectOfType<AuthenticationHelper>(true);
    if (authHelper_) {
        // The handler captures `this`, so its id is kept in `authComplete_` for OnDestroy to
        // remove it before the component goes away.
        authComplete_ = authHelper_->OnAuthenticationComplete().Add(
            [this](bool done) { AuthHelper_OnAuthenticationComplete(done); });
        subscribed_ = true;
    }
    if (appleSignInButton_) {
        appleSignInButton_->Owner().SetActive(false);
        // The button's parent is switched off as well, so whatever else sits under that parent
        // disappears with it.
        if (::stage::Object* parent = appleSignInButton_->Owner().Parent())
            parent->SetActive(false);
    }
    if (playGamesSignInButton_)
        if (::stage::Object* parent = playGamesSignInButton_->Owner().Parent())
            parent->SetActive(true);
    // A choice made in an earlier run holds from the start, before the panel is opened.
    auto& preferences = GetStage().Get<::stage::Storage>().GetPreferences();
    // The key is tested first because StoredConsent reads a missing key as a denial. With nothing
    // stored, the adverts service gets no call from here; with "deny" stored, it is told false.
    if (preferences.HasKey(kConsentKey))
        GetStage().Get<services::Adverts>().SetPersonalisedConsent(StoredConsent() == kAccept);
}

void SettingsViewHelper::Start() {
    Hide();
}

void SettingsViewHelper::OnDestroy() {
    // Awake may have found no helper, and the helper may be destroyed before this panel, so both
    // the flag and the reference are tested.
    if (subscribed_ && authHelper_)
        authHelper_->OnAuthenticationComplete().Remove(authComplete_);
}

// Callers compare the result with `kAccept`, so a missing key and any unexpected stored text both
// count as no consent.
std::string SettingsViewHelper::StoredConsent() {
    return GetStage().Get<::stage::Storage>().GetPreferences().GetString(kConsentKey, kDeny);
}

void SettingsViewHelper::Show() {
    GameAudioHelper::PlayButtonTap(GetStage());
    // The widgets are brought up to date while the panel may still be inactive, so it appears with
    // the current sign-in state and consent.
    Refresh();
    if (auto* toggle = Owner().GetComponent<MenuToggleHelper>())
        toggle->OnShow();
    Owner().SetActive(true);
}

void SettingsViewHelper::Hide() {
    GameAudioHelper::PlayButtonTap(GetStage());
    Owner().SetActive(false);
}

void SettingsViewHelper::Refresh() {
    // The sign-in button takes presses only while nobody is signed in. Without an authentication
    // helper its state is left as it was.
    if (authHelper_ && playGamesSignInButton_)
        playGamesSignInButton_->SetInteractable(!authHelper_->GetAuthenticated());
    // Setting it from here is no change of the player's: no handler runs.
    if (personalisedAdsToggle_)
        personalisedAdsToggle_->SetIsOn(StoredConsent() == kAccept, false);
}

void SettingsViewHelper::DoGPGPSignInPressed() {
    GameAudioHelper::PlayButtonTap(GetStage());
    if (authHelper_)
        authHelper_->LoginGooglePlayGames();
}

void SettingsViewHelper::DoAppleSignInPressed() {
    GameAudioHelper::PlayButtonTap(GetStage());
    if (authHelper_)
        authHelper_->LoginGooglePlayGames();
}

void SettingsViewHelper::DoSigOutPressed() {
    GameAudioHelper::PlayButtonTap(GetStage());
    if (authHelper_)
        authHelper_->DoLogout();
    // Signing out raises no sign-in result; without this the panel would keep offering
    // only Sign out until it is opened again.
    Refresh();
}

void SettingsViewHelper::DoFacebookSignInPressed() {}

void SettingsViewHelper::DoAdsSettingsChanged(bool) {
    GameAudioHelper::PlayButtonTap(GetStage());
    // The widget is read directly, and a missing toggle counts as off, so that case stores "deny".
    const bool on = personalisedAdsToggle_ && personalisedAdsToggle_->isOn;
    // The same answer goes to both places: the preferences keep it for the next Awake, and the
    // adverts service applies it in this run.
    GetStage().Get<::stage::Storage>().GetPreferences().SetString(kConsentKey, on ? kAccept : kDeny);
    GetStage().Get<services::Adverts>().SetPersonalisedConsent(on);
}

// On a successful sign-in, Refresh may still read "not authenticated" and enable the button; the
// passed `true` then disables it. The order matters, because calling Refresh last would undo the
// correct state.
void SettingsViewHelper::AuthHelper_OnAuthenticationComplete(bool authenticated) {
    Refresh();
    // The sign-in stores its result only after this event: the result is the one passed.
    if (playGamesSignInButton_)
        playGamesSignInButton_->SetInteractable(!authenticated);
}

void SettingsViewHelper::Instance_OnAuthenticated(std::string, std::string) {
    Refresh();
}

}  // namespace varnholt::kestrane::core::stage_helpers
