/*
 * Puts the player's stored progress and platform picture on the menu panels. The two full panels
 * hand their widgets to one shared fill, which reads the profile found in the stage, writes texts
 * and slider at once and then, for a signed-in player, asks the games service for the picture.
 * That picture comes through two callbacks in turn, the profile first and the image second, so
 * either may run after the panel has gone. The gold view works apart from this: it subscribes to
 * the profile's currency event and rewrites its own text.
 */
#include "helpers/views/user_views.h"

#include <fmt/format.h>

#include <locale>

#include "core/experience/player_experience_controller.h"
#include "helpers/kestrane_exception.h"
#include "helpers/user_data/user_data_helper.h"
#include "stage/ui/image.h"
#include "stage/ui/slider.h"
#include "stage/ui/text.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

// Groups are of three digits whatever sizes the locale names; only the separator is taken from it.
// With 1234567 there are 7 digits, so a separator goes before index 1 (6 left) and index 4 (3
// left).
std::string FormatGroupedThousands(std::int64_t value) {
    std::locale device = std::locale::classic();
    try {
        device = std::locale("");
    } catch (const std::runtime_error&) {
        // An unknown locale in the environment: the plain one.
    }
    const auto& punct = std::use_facet<std::numpunct<char>>(device);
    // The classic locale has an empty grouping, so the fallback above ends in the comma. The
    // emptiness test must come before the first element is read.
    const bool groups = !punct.grouping().empty() && punct.grouping()[0] > 0;
    const char separator = groups ? punct.thousands_sep() : ',';
    std::string digits = std::to_string(value < 0 ? -value : value);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // Without the test on i, "123456" would begin with a separator, as 6 digits are left at
        // index 0.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += separator;
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}

// The profile is looked up before a widget is touched, so the throw leaves the panel as it was.
// Widgets that are null are skipped one by one.
void UserPanel::Fill(::stage::Component& panel, const Widgets& widgets, Format format) {
    ::stage::Stage& stage = panel.GetStage();
    UserDataHelper* profile = stage.FindObjectOfType<UserDataHelper>(true);
    if (!profile)
        throw KestraneException("The User Data Helper was not found in the scene.");
    // TwoDigits turns 3 into "03" and leaves 1234 as "1234". Grouped gives "1,234" for points and
    // gold, but keeps a tier plain; the flag matters in that format alone.
    const auto number = [format](std::int64_t value, bool tier) {
        if (format == Format::TwoDigits)
            return fmt::format("{:02}", value);
        return tier ? std::to_string(value) : FormatGroupedThousands(value);
    };
    // The tier the points reach: a new profile has no tier stored yet.
    if (widgets.tier)
        widgets.tier->text = number(PlayerExperienceController::TierOf(profile->GetExperiencePoints()), true);
    if (widgets.progress)
        widgets.progress->SetValue(PlayerExperienceController::ProgressOf(profile->GetExperiencePoints()),
                                   false);
    if (widgets.commandPoints)
        widgets.commandPoints->text = number(profile->GetCommandPointsValue(), false);
    if (widgets.gold)
        widgets.gold->text = number(profile->GetPVPCurrencyValue(), false);

    GPGSHelper* gpgs = stage.FindObjectOfType<GPGSHelper>(true);
    // The texts are already filled here, so a player who is not signed in loses only the picture.
    if (!gpgs || !gpgs->GetAuthenticated() || !widgets.image)
        return;
    // The answer may come after the scene has changed, so the callback holds references it can
    // test, not the raw pointers.
    base::Ref<::stage::ui::Image> image(widgets.image);
    base::Ref<GPGSHelper> signIn(gpgs);
    base::Ref<::stage::Component> owner(panel);
    gpgs->GetUserProfiles({gpgs->GetLocalUserId()},
                          [image, signIn, owner](std::vector<PlayerProfile> profiles) {
                              if (!owner || !signIn)
                                  return;
                              owner->GetStage().Log().Info(fmt::format("Succes: {}", profiles.size()));
                              if (!profiles.empty())
                                  SetUserImage(*signIn, profiles.front(), image);
                          });
}

void UserPanel::SetUserImage(GPGSHelper& gpgs, const PlayerProfile& profile,
                             base::Ref<::stage::ui::Image> image) {
    // The image is tested again when the picture arrives, since it may have been destroyed during
    // this second wait.
    gpgs.GetPlayerPic(profile, [image](std::shared_ptr<const ::stage::Image> picture) {
        if (!image || !picture)
            return;
        // The whole picture, centred, a hundred pixels to the unit.
        ::stage::ui::Sprite sprite;
        sprite.picture = picture;
        sprite.uv = {{0, 1}, {1, 0}};
        sprite.pixels = {static_cast<float>(picture->width), static_cast<float>(picture->height)};
        sprite.pixelsPerUnit = 100;
        image->SetSprite(sprite);
    });
}

namespace {
// Runs during static initialisation. The chain stops at the first registration that returns false,
// and the later ones are then not tried.
const bool registered = ::stage::RegisterComponent<UserGoldViewHelper>("UserGoldViewHelper") &&
                        ::stage::RegisterComponent<::UserViewHelper>("UserViewHelper") &&
                        ::stage::RegisterComponent<::UserInfoViews>("UserInfoViews");
}  // namespace

void UserGoldViewHelper::Describe(::stage::Schema<UserGoldViewHelper>& schema) {
    schema.Field("userGoldText", &UserGoldViewHelper::userGoldText_);
}

// Only the subscription is made here; the first text is written in Start.
void UserGoldViewHelper::Awake() {
    userDataHelper_ = GetStage().FindObjectOfType<UserDataHelper>(true);
    if (!userDataHelper_)
        throw KestraneException("The User Data Helper was not found in the scene.");
    goldChanged_ = userDataHelper_->OnPVPCurrencyChanged.Add([this] { RefreshGoldValueText(); });
}

void UserGoldViewHelper::Start() {
    RefreshGoldValueText();
}

// The handler captures this object, so it must be removed before the object goes. The profile may
// have gone first, or Awake may have thrown before finding it; then there is nothing to remove.
void UserGoldViewHelper::OnDestroy() {
    if (userDataHelper_)
        userDataHelper_->OnPVPCurrencyChanged.Remove(goldChanged_);
}

void UserGoldViewHelper::RefreshGoldValueText() {
    if (userGoldText_ && userDataHelper_)
        userGoldText_->text = std::to_string(userDataHelper_->GetPVPCurrencyValue());
}

}  // namespace varnholt::kestrane::core::stage_helpers

namespace helpers = varnholt::kestrane::core::stage_helpers;

void UserViewHelper::Describe(stage::Schema<UserViewHelper>& schema) {
    schema.Field("userImage", &UserViewHelper::userImage_)
        .Field("playerXPText", &UserViewHelper::playerXPText_)
        .Field("playerCPText", &UserViewHelper::playerCPText_)
        .Field("playerGoldText", &UserViewHelper::playerGoldText_)
        .Field("playerXPProgressSlider", &UserViewHelper::playerXPProgressSlider_);
}

void UserViewHelper::Start() {
    Initialise();
}

void UserViewHelper::Initialise() {
    // The widgets are matched by position: image, tier, command points, gold, progress.
    helpers::UserPanel::Fill(*this,
                             {userImage_.Get(), playerXPText_.Get(), playerCPText_.Get(),
                              playerGoldText_.Get(), playerXPProgressSlider_.Get()},
                             helpers::UserPanel::Format::Grouped);
}

void UserViewHelper::SetUserImage(const helpers::PlayerProfile& playerData) {
    if (auto* gpgs = GetStage().FindObjectOfType<helpers::GPGSHelper>(true))
        helpers::UserPanel::SetUserImage(*gpgs, playerData, userImage_);
}

void UserInfoViews::Describe(stage::Schema<UserInfoViews>& schema) {
    schema.Field("userImage", &UserInfoViews::userImage_)
        .Field("textCP", &UserInfoViews::textCP_)
        .Field("textGold", &UserInfoViews::textGold_)
        .Field("textXP", &UserInfoViews::textXP_)
        .Field("progressBar", &UserInfoViews::progressBar_);
}

void UserInfoViews::OnEnable() {
    // The members are declared in another order than the widget list, so the tier text must be
    // moved to second place here.
    helpers::UserPanel::Fill(
        *this, {userImage_.Get(), textXP_.Get(), textCP_.Get(), textGold_.Get(), progressBar_.Get()},
        helpers::UserPanel::Format::TwoDigits);
}

void UserInfoViews::SetUserImage(const helpers::PlayerProfile& playerData) {
    if (auto* gpgs = GetStage().FindObjectOfType<helpers::GPGSHelper>(true))
        helpers::UserPanel::SetUserImage(*gpgs, playerData, userImage_);
}
