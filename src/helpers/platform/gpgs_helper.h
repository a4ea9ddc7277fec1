#pragma once
/// The sign-in in use: our games service, through the stage's games client. When it
/// wakes it signs the player in without a question (the client answers in a later
/// frame); a failure shows the sign-in panel, whose log-in button tries again and whose
/// cancel button goes on without the service. Afterwards it answers for the player: id
/// and name, the one-time server auth code, profiles, friends and avatar pictures.
///
/// `SocialUserHelper`, on the same object, is the step that asks the client to sign in.
///
/// A profile, as the views get it, has exactly "id", "nickName" and "picture" (the
/// avatar's name, which `GetPlayerPic` draws).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/ref.h"
#include "helpers/platform/authentication_helper.h"
#include "stage/render/image.h"

namespace varnholt::kestrane::core::stage_helpers {

using PlayerProfile = std::map<std::string, std::string>;

/// Asks the games client to sign the local player in.
class SocialUserHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<SocialUserHelper>&) {}
    /// `success` hears whether the player is signed in, in a later frame.
    void Authenticate(std::function<void(bool)> success);
};

class GPGSHelper : public AuthenticationHelper {
public:
    static void Describe(::stage::Schema<GPGSHelper>& schema);

    static constexpr const char* kNotAuthenticated = "User not authenticated";

    /// The base's set-up, then the social user on its own object, then a sign-in.
    void Awake() override;

    std::string GetUserId() override { return GetLocalUserId(); }
    /// The signed-in player's name, or "User not authenticated".
    std::string GetUserName() override;
    /// Another attempt.
    void LoginGooglePlayGames() override { DoLogin(); }
    /// Signs out while signed in; `Authenticated` reads false afterwards.
    void DoLogout() override;
    /// The text of "SIGN_IN_WARNING_GOOGLE".
    std::string GetLoginMessage() override;

    /// One sign-in attempt: success hides the panel and reports true; failure shows
    /// the panel and reports nothing.
    void DoLogin();
    /// The current one-time code; empty before the first has come after sign-in.
    std::string GetServerAuthCode();
    std::string GetLocalUserId();
    /// One profile per id the service knows, in the answer's order; an empty list when
    /// the service could not answer.
    void GetUserProfiles(const std::vector<std::string>& userIds,
                         std::function<void(std::vector<PlayerProfile>)> success);
    /// The player's friends, in list order; an empty list when they could not be loaded.
    void GetFriends(std::function<void(std::vector<PlayerProfile>)> success);
    /// The signed-in player's own profile (empty values while signed out).
    void GetMe(std::function<void(PlayerProfile)> success);
    /// The profile's avatar, in a later frame; none when its "picture" names none.
    void GetPlayerPic(const PlayerProfile& profile,
                      std::function<void(std::shared_ptr<const ::stage::Image>)> success);

    /// The avatar that `picture` ("avatar:" and sixteen hexadecimal digits) names:
    /// 64 by 64 pixels, a round badge in a colour of its own with a mirrored pattern;
    /// nothing for any other text.
    static std::shared_ptr<const ::stage::Image> DrawAvatar(const std::string& picture);

private:
    base::Ref<SocialUserHelper> socialUserHelper_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
