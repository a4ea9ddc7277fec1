/*
 * Keeps one sign-in alive for the whole run and turns its buttons into a result for listeners. The
 * first helper to wake registers itself, checks its links, subscribes to the buttons and survives
 * scene loads; a later copy finds it in the register and destroys itself. The login button starts
 * the Google Play Games sign-in, while cancel closes the panel and reports a failed one. The App
 * Store, Oculus and Steam helpers remove their own objects on waking.
 */
#include "helpers/platform/authentication_helper.h"

#include "helpers/audio/game_audio_helper.h"
#include "helpers/kestrane_exception.h"
#include "helpers/reference_register/reference_register_helper.h"
#include "stage/ui/button.h"
#include "stage/ui/text.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

void AuthenticationViewHelper::Describe(::stage::Schema<AuthenticationViewHelper>& schema) {
    schema.Method("Show", &AuthenticationViewHelper::Show).Method("Hide", &AuthenticationViewHelper::Hide);
}

namespace {
const bool registeredView = ::stage::RegisterComponent<AuthenticationViewHelper>("AuthenticationViewHelper");
const bool registeredAppStore = ::stage::RegisterComponent<AppStoreAuthHelper>("AppStoreAuthHelper");
const bool registeredOculus = ::stage::RegisterComponent<OculusAuthHelper>("OculusAuthHelper");
const bool registeredSteam = ::stage::RegisterComponent<SteamAuthHelper>("SteamAuthHelper");
}  // namespace

void AuthenticationViewHelper::Awake() {
    // The panel starts out of sight and waits for a call to Show.
    Hide();
}

void AuthenticationViewHelper::Show() {
    Owner().SetActive(true);
}

void AuthenticationViewHelper::Hide() {
    Owner().SetActive(false);
}

void AuthenticationHelper::Awake() {
    ReferenceRegisterHelper* references = ReferenceRegisterHelper::Instance(GetStage());
    // "preload" comes again before every game: its new copy of the sign-in goes, so that the
    // player is signed in once and the one sign-in that every part listens to stays.
    if (AuthenticationHelper* kept = references ? references->GetAuthenticationHelper() : nullptr;
        kept && kept != this) {
        // Start checks this flag, so a copy on its way out leaves its text alone.
        laterCopy_ = true;
        GetStage().Destroy(Owner());
        return;
    }
    if (references)
        references->SetAuthenticationHelper(this);
    // The three links are checked before any handler is added, so a sign-in with a missing link
    // throws without having subscribed to a button.
    if (!authenticationViewHelper_)
        throw KestraneException("The Log In View Helper has not been assigned.");
    if (!loginButton_)
        throw KestraneException("The Log in Button has not been assigned.");
    if (!cancelButton_)
        throw KestraneException("The Cancel Button has not been assigned.");
    // The handlers capture this object, so their ids are kept for OnDestroy to remove them; a
    // click after that would otherwise reach a destroyed helper.
    loginClick_ = loginButton_->Clicked.Add([this](::stage::ui::Button&) { HandleLoginButtonClick(); });
    cancelClick_ = cancelButton_->Clicked.Add([this](::stage::ui::Button&) { HandleCancelButtonClick(); });
    ::stage::Object* root = &Owner();
    // Climbs to the topmost parent, since an object below another would go when its parent is
    // unloaded. The whole tree above and around the sign-in is therefore kept too.
    while (root->Parent())
        root = root->Parent();
    GetStage().KeepAcrossLoads(*root);
}

void AuthenticationHelper::Start() {
    if (authText_ && !laterCopy_)
        authText_->SetText(GetLoginMessage());
}

void AuthenticationHelper::OnDestroy() {
    if (loginButton_)
        loginButton_->Clicked.Remove(loginClick_);
    if (cancelButton_)
        cancelButton_->Clicked.Remove(cancelClick_);
}

void AuthenticationHelper::HandleAuthenticationComplete(bool authenticated) {
    onAuthenticationComplete_.Raise(authenticated);
    authenticated_ = authenticated;
}

void AuthenticationHelper::ShowPanel() {
    if (authenticationViewHelper_)
        authenticationViewHelper_->Show();
}

void AuthenticationHelper::HidePanel() {
    if (authenticationViewHelper_)
        authenticationViewHelper_->Hide();
}

void AuthenticationHelper::HandleLoginButtonClick() {
    GameAudioHelper::PlayButtonTap(GetStage());
    LoginGooglePlayGames();
}

void AuthenticationHelper::HandleCancelButtonClick() {
    GameAudioHelper::PlayButtonTap(GetStage());
    HidePanel();
    // Cancelling counts as a finished attempt, so listeners waiting for an answer receive false
    // rather than nothing.
    HandleAuthenticationComplete(false);
}

// Destroys the whole object, not just this component, so anything placed on or below it goes as
// well. The two helpers that follow do the same.
void AppStoreAuthHelper::Awake() {
    GetStage().Destroy(Owner());
}

void OculusAuthHelper::Awake() {
    GetStage().Destroy(Owner());
}

void SteamAuthHelper::Awake() {
    GetStage().Destroy(Owner());
}

}  // namespace varnholt::kestrane::core::stage_helpers
