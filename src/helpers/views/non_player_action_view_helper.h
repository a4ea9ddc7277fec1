#pragma once
/// The in-game warnings of the arena's timed weapons. `NonPlayerActionPanel` makes one
/// view from its template for every timed action of the loaded scenes when it is
/// created (actions that come later get none). A `NonPlayerActionViewHelper` shows
/// from the moment its action picks a target until the action's timer ends: the
/// action's icon at the target's place on the screen, with a ring that empties as the
/// countdown runs, green while more than a quarter of it is left and red for the last
/// quarter. `TimePanel` shows the device's local time of day.

#include <string>

#include "base/ref.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage {
class Object;
}
namespace stage::ui {
class Image;
class Text;
}  // namespace stage::ui

class GameGUIHelper;

namespace varnholt::kestrane::core::stage_helpers {

class TimedCombatAction;

class NonPlayerActionViewHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<NonPlayerActionViewHelper>& schema);

    static inline const ::stage::Vec4 kPlentyLeft{0, 1, 0, 1};
    static inline const ::stage::Vec4 kRunningOut{1, 0, 0, 1};

    /// Logs "The Game GUI Helper was not found in parent." outside the in-game canvas.
    void Awake() override;
    void Start() override { Hide(); }
    void Update() override;
    void OnDestroy() override;

    /// Shows this action: follows its target and its timer, with its icon.
    void Init(TimedCombatAction& action);
    void Show();
    void Hide();
    /// Puts the view at the main camera's screen point of the action's target; without
    /// a main camera it stays where it is. A target behind the camera hides the icon.
    void RefreshScreenPosition();

    bool IsActive() const { return active_; }
    TimedCombatAction* GetAction() const { return timedCombatAction_.Get(); }
    float GetFill() const;

private:
    void HandleTargetSet();
    void HandleTimerEnd();

    base::Ref<::stage::Object> root_;
    base::Ref<::stage::ui::Image> actionImage_;
    base::Ref<::stage::ui::Image> progressImage_;
    base::Ref<::GameGUIHelper> gameGUIHelper_;
    base::Ref<TimedCombatAction> timedCombatAction_;
    bool active_ = false;
};

class NonPlayerActionPanel : public ::stage::Component {
public:
    static void Describe(::stage::Schema<NonPlayerActionPanel>& schema);
    void Awake() override;

private:
    std::string viewTemplate_;
};

class TimePanel : public ::stage::Component {
public:
    static void Describe(::stage::Schema<TimePanel>& schema);
    void Update() override { SetTimeText(); }
    /// How the panel shows the time: "HH" the hour on the 24-hour clock, "mm" the
    /// minutes, "ss" the seconds, each two digits; any other character stands as it is.
    static constexpr const char* kTimeFormat = "HH:mm:ss";

    /// The local time in `kTimeFormat`.
    void SetTimeText();
    static std::string FormatTime(int hours, int minutes, int seconds);

private:
    base::Ref<::stage::ui::Text> timeText_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
