#pragma once
/// The player's progress in the menus. `UserViewHelper` fills its panel once, when it
/// starts: the experience tier, the progress towards the next tier, the command points
/// and the gold, these two grouped in thousands ("1,234,567"). `UserInfoViews` fills
/// its panel each time it is enabled, each value with at least two digits ("03").
/// Both show the player's platform picture once the games service has sent it, when
/// the player is signed in; otherwise the picture stays as the scene has it.
/// `UserGoldViewHelper` shows the gold alone, as a plain number, and follows each change.
///
/// Scene fields: UserViewHelper "userImage", "playerXPText", "playerCPText",
/// "playerGoldText", "playerXPProgressSlider"; UserInfoViews "userImage", "textCP",
/// "textGold", "textXP", "progressBar"; UserGoldViewHelper "userGoldText". Any may be
/// left out. A scene without the player's profile is set up wrongly: they throw.

#include <cstdint>
#include <string>

#include "base/event.h"
#include "base/ref.h"
#include "helpers/platform/gpgs_helper.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage::ui {
class Image;
class Slider;
class Text;
}  // namespace stage::ui

namespace varnholt::kestrane::core::stage_helpers {
class AuthenticationHelper;
class UserDataHelper;

/// `value` grouped in thousands with the device's separator, or with "," where the
/// device's number format groups nothing.
std::string FormatGroupedThousands(std::int64_t value);

/// What both full panels share: the profile's values into texts and a slider, and the
/// platform picture.
class UserPanel {
public:
    struct Widgets {
        ::stage::ui::Image* image = nullptr;
        ::stage::ui::Text* tier = nullptr;
        ::stage::ui::Text* commandPoints = nullptr;
        ::stage::ui::Text* gold = nullptr;
        ::stage::ui::Slider* progress = nullptr;
    };
    enum class Format { Grouped, TwoDigits };
    /// Fills `widgets` from the stage's profile; throws when there is none.
    static void Fill(::stage::Component& panel, const Widgets& widgets, Format format);
    /// Asks the games service for the picture of `profile` and shows it in `image`.
    static void SetUserImage(GPGSHelper& gpgs, const PlayerProfile& profile,
                             base::Ref<::stage::ui::Image> image);
};

}  // namespace varnholt::kestrane::core::stage_helpers

class UserViewHelper : public stage::Component {
public:
    static void Describe(stage::Schema<UserViewHelper>& schema);
    void Start() override;
    void Initialise();
    void SetUserImage(const varnholt::kestrane::core::stage_helpers::PlayerProfile& playerData);

private:
    base::Ref<stage::ui::Image> userImage_;
    base::Ref<stage::ui::Text> playerXPText_;
    base::Ref<stage::ui::Text> playerCPText_;
    base::Ref<stage::ui::Text> playerGoldText_;
    base::Ref<stage::ui::Slider> playerXPProgressSlider_;
};

class UserInfoViews : public stage::Component {
public:
    static void Describe(stage::Schema<UserInfoViews>& schema);
    void OnEnable() override;
    void SetUserImage(const varnholt::kestrane::core::stage_helpers::PlayerProfile& playerData);

private:
    base::Ref<stage::ui::Image> userImage_;
    base::Ref<stage::ui::Text> textCP_;
    base::Ref<stage::ui::Text> textGold_;
    base::Ref<stage::ui::Text> textXP_;
    base::Ref<stage::ui::Slider> progressBar_;
};

namespace varnholt::kestrane::core::stage_helpers {

class UserGoldViewHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<UserGoldViewHelper>& schema);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void RefreshGoldValueText();

private:
    base::Ref<::stage::ui::Text> userGoldText_;
    base::Ref<UserDataHelper> userDataHelper_;
    base::HandlerId goldChanged_{};
};

}  // namespace varnholt::kestrane::core::stage_helpers
