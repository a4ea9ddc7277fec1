#pragma once
/// The games service's own screens, each a scene loaded beside the menu and closed by
/// its button: the achievements ("games_achievements") with every achievement of the
/// table, its progress bar and a star once reached; and the command-points leaderboard
/// ("games_leaderboard") with the best ten players, the signed-in one picked out.
///
/// Both fill a row per entry from an inactive row template (children "Name", "Value",
/// and for achievements "Track/Fill" and "Icon"; for the leaderboard "Rank" and
/// "Avatar"). What the service answers comes in a later frame; until then, and when
/// the player is not signed in, the status text says so.

#include <string>
#include <vector>

#include "base/ref.h"
#include "stage/ui/button.h"
#include "stage/ui/text.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

/// What both screens share: the rows, the status line and closing.
class GamesScreenHelper : public ::stage::Component {
public:
    template <class T>
    static void DescribeScreen(::stage::Schema<T>& schema) {
        schema.Field("rowTemplate", &GamesScreenHelper::rowTemplate_)
            .Field("rows", &GamesScreenHelper::rows_)
            .Field("statusText", &GamesScreenHelper::statusText_)
            .Field("closeButton", &GamesScreenHelper::closeButton_);
    }

    void Awake() override;
    /// Asks the service, and again whenever the player signs in while the screen is open.
    void Start() override;
    void OnDestroy() override;

    /// The rows made so far, in order.
    const std::vector<base::Ref<::stage::Object>>& Rows() const { return made_; }
    /// Unloads the screen's scene.
    void Close();

protected:
    /// Fills the screen from the service.
    virtual void Refresh() = 0;
    ::stage::Object& AddRow();
    /// The localized text of `key` in the status line.
    void SetStatus(const std::string& key);
    /// The service's own sentence in the status line.
    void ShowError(const std::string& sentence);
    static void SetText(::stage::Object& row, const char* child, const std::string& text);

private:
    base::Ref<::stage::Object> rowTemplate_;
    base::Ref<::stage::Object> rows_;
    base::Ref<::stage::ui::Text> statusText_;
    base::Ref<::stage::ui::Button> closeButton_;
    std::vector<base::Ref<::stage::Object>> made_;

protected:
    void ClearRows();

private:
    base::HandlerId closeClick_{};
    base::Ref<class GPGSHelper> signIn_;
    base::HandlerId signInHandler_{};
};

class GamesAchievementsViewHelper : public GamesScreenHelper {
public:
    static void Describe(::stage::Schema<GamesAchievementsViewHelper>& schema) { DescribeScreen(schema); }

private:
    /// A row per achievement of the registered achievements component (required),
    /// then the player's progress from the service.
    void Refresh() override;
    void Show(const std::string& achievementId, double progress);
};

class GamesLeaderboardViewHelper : public GamesScreenHelper {
public:
    static void Describe(::stage::Schema<GamesLeaderboardViewHelper>& schema);

private:
    void Refresh() override;
    std::string leaderboardId_ = "command_points";
    int count_ = 10;
};

}  // namespace varnholt::kestrane::core::stage_helpers
