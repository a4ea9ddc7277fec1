#pragma once
/// The platform sign-in as components: the base of every platform's variant, its
/// sign-in panel, and the variants that only remove themselves. The variant in use
/// (`GPGSHelper`, beside this file) signs in to our games service when it is created.
///
/// The base registers itself in the reference register when it wakes, keeps its
/// object across scene loads and wires the panel's log-in and cancel buttons. Cancel
/// hides the panel and reports false: the player goes on without the platform. A
/// successful sign-in reports true. A failed attempt reports nothing and leaves the
/// panel showing, so the outcome stays open until the player tries again or cancels.
/// `Authenticated` is set after the event is raised, so a handler still reads the
/// previous result.
///
/// Scene fields: "loginButton", "cancelButton", "authText", "authenticationViewHelper";
/// made without the panel or either button it throws (in that order), after it has
/// registered itself.

#include <string>

#include "base/event.h"
#include "base/ref.h"
#include "core/identity/i_authentication_helper.h"
#include "stage/ui/button.h"
#include "stage/ui/text.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

/// The sign-in panel: shown after a failed attempt. Hides itself when it is created.
class AuthenticationViewHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<AuthenticationViewHelper>& schema);

    void Awake() override;
    void Show();
    void Hide();
};

class AuthenticationHelper : public ::stage::Component, public IAuthenticationHelper {
public:
    template <class T>
    static void DescribeAuthentication(::stage::Schema<T>& schema) {
        schema.Field("loginButton", &AuthenticationHelper::loginButton_)
            .Field("cancelButton", &AuthenticationHelper::cancelButton_)
            .Field("authText", &AuthenticationHelper::authText_)
            .Field("authenticationViewHelper", &AuthenticationHelper::authenticationViewHelper_)
            .Method("LoginGooglePlayGames", &AuthenticationHelper::LoginGooglePlayGames)
            .Method("DoLogout", &AuthenticationHelper::DoLogout);
    }

    /// Registers, keeps its object across loads, checks and wires the panel.
    void Awake() override;
    /// Shows `GetLoginMessage()` in the panel's text.
    void Start() override;
    /// Unwires the buttons that are still assigned.
    void OnDestroy() override;

    // IAuthenticationHelper
    bool GetAuthenticated() override { return authenticated_; }
    /// Empty unless a variant knows the player.
    std::string GetUserId() override { return {}; }
    std::string GetUserName() override { return {}; }
    AuthenticationEventHandler& OnAuthenticationComplete() override { return onAuthenticationComplete_; }

    /// Starts a sign-in attempt; the base does nothing.
    virtual void LoginGooglePlayGames() {}
    /// Signs out; the base does nothing.
    virtual void DoLogout() {}
    /// The text the sign-in panel shows; empty in the base.
    virtual std::string GetLoginMessage() { return {}; }

protected:
    /// Raises `OnAuthenticationComplete(authenticated)`, then stores the result.
    void HandleAuthenticationComplete(bool authenticated);
    /// Sets the result without an event (a sign-out).
    void SetAuthenticated(bool authenticated) { authenticated_ = authenticated; }
    void ShowPanel();
    void HidePanel();
    /// True when a sign-in was already kept as this one woke: this one removes itself.
    bool IsLaterCopy() const { return laterCopy_; }

private:
    void HandleLoginButtonClick();
    void HandleCancelButtonClick();

    base::Ref<::stage::ui::Button> loginButton_;
    base::Ref<::stage::ui::Button> cancelButton_;
    base::Ref<::stage::ui::Text> authText_;
    base::Ref<AuthenticationViewHelper> authenticationViewHelper_;
    AuthenticationEventHandler onAuthenticationComplete_;
    bool authenticated_ = false;
    bool laterCopy_ = false;
    base::HandlerId loginClick_{};
    base::HandlerId cancelClick_{};
};

/// The variants of platforms this build does not sign in to: each destroys its own
/// object when it is created and registers nothing.
class AppStoreAuthHelper : public AuthenticationHelper {
public:
    static void Describe(::stage::Schema<AppStoreAuthHelper>& schema) { DescribeAuthentication(schema); }
    void Awake() override;
    void Start() override {}
    void OnDestroy() override {}
};

class OculusAuthHelper : public AuthenticationHelper {
public:
    static void Describe(::stage::Schema<OculusAuthHelper>& schema) { DescribeAuthentication(schema); }
    void Awake() override;
    void Start() override {}
    void OnDestroy() override {}
};

class SteamAuthHelper : public AuthenticationHelper {
public:
    static void Describe(::stage::Schema<SteamAuthHelper>& schema) { DescribeAuthentication(schema); }
    void Awake() override;
    void Start() override {}
    void OnDestroy() override {}
};

}  // namespace varnholt::kestrane::core::stage_helpers
