/*
 * Fills two list screens, achievements and a leaderboard, with data from our games service. The
 * shared base copies a row template for each entry, shows a status line and closes the scene; its
 * Start runs the screen's own Refresh, and a successful sign-in runs it again. Refresh drops the
 * old rows before asking for new data. Answers arrive through callbacks, which hold references to
 * the screen or row and test them first, because either may have been destroyed meanwhile.
 */
#include "helpers/achievements/games_screens.h"

#include <algorithm>
#include <cstdio>

#include "helpers/achievements/achievements_helper.h"
#include "helpers/audio/game_audio_helper.h"
#include "helpers/kestrane_exception.h"
#include "helpers/localization/game_localization_helper.h"
#include "helpers/platform/gpgs_helper.h"
#include "services/games/games.h"
#include "stage/ui/image.h"
#include "stage/ui/image_library.h"
#include "stage/world/object.h"
#include "stage/world/scenes.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registeredAchievements =
    ::stage::RegisterComponent<GamesAchievementsViewHelper>("GamesAchievementsViewHelper");
const bool registeredLeaderboard =
    ::stage::RegisterComponent<GamesLeaderboardViewHelper>("GamesLeaderboardViewHelper");

/// "40 %", "133 %": whole percents, rounded down, so 99.9 does not read as reached.
std::string Percent(double progress) {
    return std::to_string(static_cast<int>(std::max(0.0, progress))) + " %";
}
}  // namespace

void GamesScreenHelper::Awake() {
    // Both references are needed by AddRow, so a badly wired scene fails on opening rather than at
    // its first row.
    if (!rowTemplate_)
        throw KestraneException("The Row Template has not been assigned.");
    if (!rows_)
        throw KestraneException("The Rows have not been assigned.");
    // The template is only a pattern and stays hidden; AddRow activates each copy.
    rowTemplate_->SetActive(false);
    // The close button is optional. The handle is kept because OnDestroy needs it to take the
    // listener off again.
    if (closeButton_)
        closeClick_ = closeButton_->Clicked.Add([this](::stage::ui::Button&) {
            GameAudioHelper::PlayButtonTap(GetStage());
            Close();
        });
}

void GamesScreenHelper::Start() {
    signIn_ = GetStage().FindObjectOfType<GPGSHelper>(true);
    if (signIn_)
        signInHandler_ = signIn_->OnAuthenticationComplete().Add(*this, [this](bool authenticated) {
            // A failed sign-in leaves the present rows and status as they are.
            if (authenticated)
                Refresh();
        });
    // Runs without waiting for sign-in, so the screen has content or a notice from the start.
    Refresh();
}

// Both listeners capture this screen; left in place, they would call into a destroyed object.
void GamesScreenHelper::OnDestroy() {
    if (closeButton_)
        closeButton_->Clicked.Remove(closeClick_);
    if (signIn_)
        signIn_->OnAuthenticationComplete().Remove(signInHandler_);
}

void GamesScreenHelper::ClearRows() {
    for (const base::Ref<::stage::Object>& row : made_)
        if (row) {
            // Hidden first, so that old and new rows are not seen together, whenever the
            // destruction takes effect.
            row->SetActive(false);
            GetStage().Destroy(*row);
        }
    // Forgetting the rows also keeps Show from matching an old row with the same id.
    made_.clear();
    SetStatus({});
}

void GamesScreenHelper::Close() {
    GetStage().GetScenes().Unload(Owner().GetScene().Name());
}

::stage::Object& GamesScreenHelper::AddRow() {
    ::stage::Object& row = GetStage().Instantiate(*rowTemplate_, rows_.Get());
    row.SetActive(true);
    made_.emplace_back(row);
    return row;
}

// An empty key clears the line without a lookup. ShowError, by contrast, puts its sentence on
// screen untranslated.
void GamesScreenHelper::SetStatus(const std::string& key) {
    if (!statusText_)
        return;
    statusText_->SetText(key.empty() ? std::string() : GameLocalizationHelper::Text(GetStage(), key));
}

void GamesScreenHelper::ShowError(const std::string& sentence) {
    if (statusText_)
        statusText_->SetText(sentence);
}

// A missing child or text widget is passed over, so a row layout may leave a column out.
void GamesScreenHelper::SetText(::stage::Object& row, const char* child, const std::string& text) {
    if (::stage::Object* found = row.FindChild(child))
        if (auto* widget = found->GetComponent<::stage::ui::Text>())
            widget->SetText(text);
}

// ---- achievements

void GamesAchievementsViewHelper::Refresh() {
    ClearRows();
    AchievementsHelper* achievements = AchievementsHelper::Instance(GetStage());
    if (!achievements)
        throw KestraneException("The Achievements Helper was not found in the scene.");
    // Every row is made at 0 before the service is asked, so the full list is visible even when
    // signed out or when loading fails; the answer only updates rows.
    for (const AchievementMap* map : achievements->AllAchievementMaps()) {
        ::stage::Object& row = AddRow();
        // The object's name is the key by which Show finds the row again.
        row.SetName(map->AchievementId());
        SetText(row, "Name", map->AchievementName());
        Show(map->AchievementId(), 0);
    }
    services::Games& games = GetStage().Get<services::Games>();
    if (!games.IsAuthenticated()) {
        SetStatus("GAMES_NOT_SIGNED_IN");
        return;
    }
    games.LoadAchievements([self = base::Ref<GamesAchievementsViewHelper>(this)](
                               wire::GamesResult<std::vector<wire::AchievementProgress>> result) {
        if (!self)
            return;
        if (!result.Ok()) {
            self->ShowError(result.Error());
            return;
        }
        // An id from the service that has no row here has no effect.
        for (const wire::AchievementProgress& progress : result.Value())
            self->Show(progress.id, progress.progress);
    });
}

// Progress 40 gives "40 %", a fill of 0.4 and no icon; 133 gives the reached text, a fill held at
// 1 and the icon.
void GamesAchievementsViewHelper::Show(const std::string& achievementId, double progress) {
    for (const base::Ref<::stage::Object>& row : Rows()) {
        if (!row || row->Name() != achievementId)
            continue;
        const bool reached = progress >= 100;
        SetText(*row, "Value",
                reached ? GameLocalizationHelper::Text(GetStage(), "GAMES_REACHED") : Percent(progress));
        if (::stage::Object* fill = row->FindChild("Track/Fill"))
            if (auto* image = fill->GetComponent<::stage::ui::Image>())
                image->fillAmount = static_cast<float>(std::clamp(progress / 100.0, 0.0, 1.0));
        if (::stage::Object* icon = row->FindChild("Icon"))
            icon->SetActive(reached);
    }
}

// ---- leaderboard

void GamesLeaderboardViewHelper::Describe(::stage::Schema<GamesLeaderboardViewHelper>& schema) {
    DescribeScreen(schema);
    schema.Field("leaderboardId", &GamesLeaderboardViewHelper::leaderboardId_)
        .Field("count", &GamesLeaderboardViewHelper::count_);
}

void GamesLeaderboardViewHelper::Refresh() {
    ClearRows();
    services::Games& games = GetStage().Get<services::Games>();
    // There is no return here: the scores are requested either way, and the notice stays unless an
    // error or the empty-list text replaces it.
    if (!games.IsAuthenticated())
        SetStatus("GAMES_NOT_SIGNED_IN");
    games.LoadScores(
        leaderboardId_, count_,
        [self = base::Ref<GamesLeaderboardViewHelper>(this)](
            wire::GamesResult<std::vector<wire::LeaderboardEntry>> result) {
            if (!self)
                return;
            if (!result.Ok()) {
                self->ShowError(result.Error());
                return;
            }
            if (result.Value().empty())
                self->SetStatus("GAMES_LEADERBOARD_EMPTY");
            services::Games& client = self->GetStage().Get<services::Games>();
            base::Ref<GPGSHelper> signIn = self->GetStage().FindObjectOfType<GPGSHelper>(true);
            for (const wire::LeaderboardEntry& entry : result.Value()) {
                ::stage::Object& row = self->AddRow();
                row.SetName(entry.userId);
                SetText(row, "Rank", std::to_string(entry.rank));
                SetText(row, "Name", entry.name);
                SetText(row, "Value", std::to_string(entry.value));
                if (entry.userId == client.GetUserId())
                    if (::stage::Object* mine = row.FindChild("Mine"))
                        mine->SetActive(true);
                // The picture takes two requests, first the profile, then its image. The score row
                // is already filled in by then, so a failure at either step just leaves the avatar
                // as the template has it.
                if (signIn)
                    signIn->GetUserProfiles(
                        {entry.userId}, [row = base::Ref<::stage::Object>(row), signIn](auto profiles) {
                            // A Refresh in the meantime destroys the row, and the late answer is
                            // then dropped.
                            if (!row || !signIn || profiles.empty())
                                return;
                            signIn->GetPlayerPic(
                                profiles.front(), [row](std::shared_ptr<const ::stage::Image> picture) {
                                    if (!row || !picture)
                                        return;
                                    if (::stage::Object* avatar = row->FindChild("Avatar"))
                                        if (auto* image = avatar->GetComponent<::stage::ui::Image>()) {
                                            ::stage::ui::Sprite sprite;
                                            // The sprite shares ownership of the picture, so the
                                            // image outlives this callback.
                                            sprite.picture = picture;
                                            sprite.uv = {{0, 1}, {1, 0}};
                                            sprite.pixels = {static_cast<float>(picture->width),
                                                             static_cast<float>(picture->height)};
                                            image->SetSprite(sprite);
                                        }
                                });
                        });
            }
        });
}

}  // namespace varnholt::kestrane::core::stage_helpers
