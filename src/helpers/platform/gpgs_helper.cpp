/*
 * Connects the stage's games client to the callbacks that the views use, and draws avatars locally
 * from a seed in their name. A sign-in runs from Awake through SocialUserHelper to the client, and
 * its answer ends either in the base's completion event or in the panel being shown. The profile
 * queries turn the client's results into PlayerProfile maps, and a failed query reaches the caller
 * as empty data, not as an error.
 */
#include "helpers/platform/gpgs_helper.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "helpers/kestrane_exception.h"
#include "helpers/localization/game_localization_helper.h"
#include "services/games/games.h"
#include "stage/world/object.h"
#include "stage/world/routine.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registeredSocialUser = ::stage::RegisterComponent<SocialUserHelper>("SocialUserHelper");
const bool registeredGpgs = ::stage::RegisterComponent<GPGSHelper>("GPGSHelper");

constexpr const char* kAvatarPrefix = "avatar:";

PlayerProfile ToProfile(const wire::GamesProfile& profile) {
    return {{"id", profile.id}, {"nickName", profile.nickName}, {"picture", profile.picture}};
}

/// Hands `profile`'s picture to `success` one frame later, as a download would.
::stage::Routine DeliverPicture(std::shared_ptr<const ::stage::Image> picture,
                                std::function<void(std::shared_ptr<const ::stage::Image>)> success) {
    // The routine outlives the call that started it, so both parameters are taken by value;
    // references could dangle after this suspension.
    co_await ::stage::NextFrame{};
    success(std::move(picture));
}
}  // namespace

void SocialUserHelper::Authenticate(std::function<void(bool)> success) {
    GetStage().Get<services::Games>().Authenticate(
        [success = std::move(success)](bool ok, const std::string&) {
            if (success)
                success(ok);
        });
}

void GPGSHelper::Describe(::stage::Schema<GPGSHelper>& schema) {
    DescribeAuthentication(schema);
    schema.Method("DoLogin", &GPGSHelper::DoLogin);
}

void GPGSHelper::Awake() {
    AuthenticationHelper::Awake();
    // A copy that is about to remove itself must stop here, or it would start a second sign-in.
    if (IsLaterCopy())
        return;
    socialUserHelper_ = Owner().GetComponent<SocialUserHelper>();
    if (!socialUserHelper_)
        throw KestraneException("The Social User Helper was not found in the scene.");
    DoLogin();
}

void GPGSHelper::DoLogin() {
    socialUserHelper_->Authenticate([self = base::Ref<GPGSHelper>(this)](bool authenticated) {
        if (!self)
            return;
        // The panel is hidden first, so handlers of the completion event already find it gone.
        if (authenticated) {
            self->HidePanel();
            self->HandleAuthenticationComplete(true);
        } else {
            self->ShowPanel();
        }
    });
}

std::string GPGSHelper::GetUserName() {
    services::Games& games = GetStage().Get<services::Games>();
    // Asks the client and not GetAuthenticated(), which still holds the previous result while the
    // completion event is being raised.
    return games.IsAuthenticated() ? games.GetUserName() : std::string(kNotAuthenticated);
}

void GPGSHelper::DoLogout() {
    if (!GetAuthenticated())
        return;
    GetStage().Get<services::Games>().SignOut();
    // No event goes out here, so a cloud slot that became ready at sign-in stays ready.
    SetAuthenticated(false);
}

std::string GPGSHelper::GetLoginMessage() {
    return GameLocalizationHelper::Text(GetStage(), "SIGN_IN_WARNING_GOOGLE");
}

std::string GPGSHelper::GetServerAuthCode() {
    return GetStage().Get<services::Games>().GetServerAuthCode();
}

std::string GPGSHelper::GetLocalUserId() {
    return GetStage().Get<services::Games>().GetUserId();
}

void GPGSHelper::GetUserProfiles(const std::vector<std::string>& userIds,
                                 std::function<void(std::vector<PlayerProfile>)> success) {
    // Entries without a profile are skipped, so the list can be shorter than userIds and positions
    // need not match. If the second of three entries is empty, the third lands at index 1; callers
    // should match by "id".
    GetStage().Get<services::Games>().LoadProfiles(
        userIds,
        [success = std::move(success)](wire::GamesResult<std::vector<std::optional<wire::GamesProfile>>> r) {
            std::vector<PlayerProfile> profiles;
            if (r.Ok())
                for (const auto& entry : r.Value())
                    if (entry)
                        profiles.push_back(ToProfile(*entry));
            if (success)
                success(std::move(profiles));
        });
}

void GPGSHelper::GetFriends(std::function<void(std::vector<PlayerProfile>)> success) {
    GetStage().Get<services::Games>().LoadFriends(
        [success = std::move(success)](wire::GamesResult<std::vector<wire::GamesProfile>> r) {
            std::vector<PlayerProfile> profiles;
            if (r.Ok())
                for (const auto& entry : r.Value())
                    profiles.push_back(ToProfile(entry));
            if (success)
                success(std::move(profiles));
        });
}

void GPGSHelper::GetMe(std::function<void(PlayerProfile)> success) {
    services::Games& games = GetStage().Get<services::Games>();
    games.LoadProfiles(
        {games.GetUserId()},
        [success = std::move(success)](wire::GamesResult<std::vector<std::optional<wire::GamesProfile>>> r) {
            // Starts with the three keys present, so a caller can look them up even when the load
            // failed or the entry is empty.
            PlayerProfile me{{"id", ""}, {"nickName", ""}, {"picture", ""}};
            if (r.Ok() && !r.Value().empty() && r.Value().front())
                me = ToProfile(*r.Value().front());
            if (success)
                success(std::move(me));
        });
}

void GPGSHelper::GetPlayerPic(const PlayerProfile& profile,
                              std::function<void(std::shared_ptr<const ::stage::Image>)> success) {
    const auto picture = profile.find("picture");
    // A profile without the key, or with a name that DrawAvatar refuses, still gets its callback,
    // with a null picture.
    StartRoutine(
        DeliverPicture(picture == profile.end() ? nullptr : DrawAvatar(picture->second), std::move(success)));
}

std::shared_ptr<const ::stage::Image> GPGSHelper::DrawAvatar(const std::string& picture) {
    if (picture.rfind(kAvatarPrefix, 0) != 0)
        return nullptr;
    const std::string digits = picture.substr(std::string(kAvatarPrefix).size());
    // Sixteen hexadecimal digits fill 64 bits exactly, so after this check std::stoull can neither
    // overflow nor meet a sign, a space or a prefix.
    if (digits.size() != 16 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return std::isxdigit(c); }))
        return nullptr;
    const std::uint64_t seed = std::stoull(digits, nullptr, 16);
    // A hue from the seed, on a saturated badge; the pattern is a 5x5 grid mirrored
    // left to right, as the remaining bits say.
    const float hue = static_cast<float>(seed & 0xffu) / 256.0f;
    // Gives one colour channel of a fully saturated hue; the offsets 0, 4 and 2 place red, green
    // and blue a third of the circle apart. Hue 0 gives 1, 0, 0, which is red. A low byte of 0x80
    // gives hue 0.5 and 0, 1, 1, which is cyan.
    auto channel = [hue](float offset) {
        const float x = std::fabs(std::fmod(hue * 6.0f + offset, 6.0f) - 3.0f) - 1.0f;
        return std::clamp(x, 0.0f, 1.0f);
    };
    const std::array<float, 3> colour{channel(0), channel(4), channel(2)};
    auto shade = [](float c, float light) {
        // Keeps the result inside a byte and away from both black and white: the brightest value
        // is 0.85 * 255, rounded to 217, and the dimmest is 0.25 * 0.55 * 255, rounded to 35.
        return static_cast<std::uint8_t>(std::lround((0.25f + 0.6f * c) * light * 255));
    };
    constexpr int kSize = 64;
    auto image = std::make_shared<::stage::Image>();
    image->width = kSize;
    image->height = kSize;
    // The zero fill matters: pixels outside the circle are skipped below and stay fully
    // transparent.
    image->rgba.assign(kSize * kSize * 4, 0);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - kSize / 2.0f;
            const float dy = static_cast<float>(y) + 0.5f - kSize / 2.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            if (r > kSize / 2.0f)
                continue;
            // Five cells of 10 pixels leave a border of 7 on each side. Border pixels are clamped
            // to a neighbouring cell, but the range test in `filled` keeps them dim.
            const int cellX = std::clamp((x - 7) / 10, 0, 4);
            const int cellY = std::clamp((y - 7) / 10, 0, 4);
            // Columns 3 and 4 reuse 1 and 0, so 15 bits, 8 to 22, describe the pattern. Pixel x =
            // 50, y = 30 lies in cell 4, 2, which becomes column 0 and reads bit 8 + 6 + 0 = 14,
            // the same bit as x = 10.
            const int column = cellX < 3 ? cellX : 4 - cellX;
            const bool filled =
                x >= 7 && x < 57 && y >= 7 && y < 57 && ((seed >> (8 + cellY * 3 + column)) & 1u);
            const float light = filled ? 1.0f : 0.55f;
            std::uint8_t* pixel = &image->rgba[static_cast<std::size_t>((y * kSize + x) * 4)];
            pixel[0] = shade(colour[0], light);
            pixel[1] = shade(colour[1], light);
            pixel[2] = shade(colour[2], light);
            // A soft rim, so the badge is round at any size.
            pixel[3] = static_cast<std::uint8_t>(std::lround(std::clamp(kSize / 2.0f - r, 0.0f, 1.0f) * 255));
        }
    return image;
}

}  // namespace varnholt::kestrane::core::stage_helpers
