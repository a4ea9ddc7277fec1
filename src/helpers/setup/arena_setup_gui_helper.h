#pragma once
/// The base of every set-up screen: it follows the arena preview, shows the chosen
/// map's arenas one at a time (their own camera draws them behind the screen), moves
/// through the option pages and runs Play, which fades out when the screen has a fade,
/// lets go of the arenas not chosen and builds the game the screen stands for.
///
/// `ArenaSetupGUIHelper` holds what every screen shares; `DefaultArenaSetupGUIHelper`
/// is its widget layer (arena buttons, name, lock, progress, Play, the option-page
/// buttons and the carousel). A game-type screen derives from it and writes its
/// defaults and builds its game in `BuildGame`: its build ends by removing the preview
/// and this screen (which the set-up scene keeps across the map's and arenas' loads).
///
/// On a carousel, Play can be pressed only while its last page is in front.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/event.h"
#include "base/ref.h"
#include "core/game_config/game_type_id.h"
#include "core/menus/arena_setup_gui_controller.h"
#include "core/menus/i_arena_setup_gui_helper.h"
#include "stage/world/component.h"
#include "stage/world/routine.h"
#include "stage/world/schema.h"

class FadeToBlack;

namespace stage {
class Object;
struct RenderTexture;
namespace ui {
class Button;
class CarouselMenu;
class Image;
class PagedMenu;
class Text;
}  // namespace ui
}  // namespace stage

namespace varnholt::kestrane::core::stage_helpers {

class ArenaHelper;
class ArenaPreviewGUIHelper;
class BackButtonGUIHelper;
class GameConfigHelper;
class UserDataHelper;

/// OnArenaLoaded.
using ArenaSetupEventHandler = base::Event<>;

class ArenaSetupGUIHelper : public ::stage::Component, public IArenaSetupGUIHelper {
public:
    ArenaSetupEventHandler OnArenaLoaded;

    // IArenaSetupGUIHelper
    std::vector<base::Ref<IArenaHelper>> GetArenaCollection() override = 0;
    base::Ref<IGameConfigHelper> GetGameConfig() override;
    void ActivateMissionLock() override;
    void DeactivateMissionLock() override;
    void UpdateGameOptionContainers(int optionIndex) override = 0;
    int GetGameOptionContainerCount() override { return static_cast<int>(gameOptionGUIContainers_.size()); }
    void BuildGame() override = 0;
    void HandleArenaLoaded() override;
    void UpdateArenaView(base::Ref<IArenaHelper> arena) override;
    void DisableArenaPreview(base::Ref<IArenaHelper> arena) override;
    void EnableArenaPreview(base::Ref<IArenaHelper> arena) override;
    void EnablePreview() override;
    void SetArenaIndex(int arenaIndex) override { arenaSetupGUIController_.SetArenaIndex(arenaIndex); }
    base::Ref<IArenaHelper> GetCurrentArena() override { return arenaSetupGUIController_.GetCurrentArena(); }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    /// Play: see the file's notes. Back goes from the screen at once.
    virtual void HandlePlayButtonClick();
    /// Removes the map record the map selection handed over.
    void DestroyMapPreview();
    /// Lets go of every map preview download and record.
    void CleanUp();

    ArenaSetupGUIController& GetController() { return arenaSetupGUIController_; }
    bool CampaignSceneLoaded() const { return campaignSceneLoaded_; }

protected:
    template <class T>
    static void DescribeArenaSetup(::stage::Schema<T>& schema) {
        schema.Field("gameOptionGUIContainers", &ArenaSetupGUIHelper::gameOptionGUIContainers_)
            .Field("fadeToBlack", &ArenaSetupGUIHelper::fadeToBlack_)
            .Method("HandlePlayButtonClick", &ArenaSetupGUIHelper::HandlePlayButtonClick);
    }

    // The widget layer.
    virtual void DisablePlayButton() = 0;
    virtual void EnablePlayButton() = 0;
    virtual void EnableNextButton() = 0;
    virtual void DisableNextButton() = 0;
    virtual void ActivateLockSprite() = 0;
    virtual void DeactivateLockSprite() = 0;
    virtual void UpdateMapPreviewNavigationButtons() = 0;
    virtual void DisableMapPreviewNavigationButtons() = 0;
    virtual void UpdateLoadProgressImage(float progress) = 0;
    virtual void SetMapPreviewImage(const std::shared_ptr<::stage::RenderTexture>& texture) = 0;
    virtual void EnableMapNameText() = 0;
    virtual void SetMapNameText(const std::string& missionName) = 0;
    /// The screen shows the preview texture itself; otherwise the arena's camera draws
    /// straight to the screen, behind it.
    virtual bool ShowsPreviewImage() const = 0;

    /// After the game has been asked for: the preview goes, and with it this screen.
    void RemoveSetupScreen();
    /// Asks the game manager (the register's, else the one in the loaded scenes) for a
    /// game of that type; logged when there is none.
    void CreateGame(GameTypeId type);
    /// The game's interface could not load (the load has logged why): Play and Back come
    /// back, so that the player may try again or leave.
    void RestorePlayAndBack();

    ArenaSetupGUIController arenaSetupGUIController_;
    std::vector<base::Ref<::stage::Object>> gameOptionGUIContainers_;
    base::Ref<FadeToBlack> fadeToBlack_;
    std::shared_ptr<::stage::RenderTexture> previewRenderTexture_;
    base::Ref<BackButtonGUIHelper> backButtonGUIHelper_;
    base::Ref<ArenaPreviewGUIHelper> arenaPreviewGUIHelper_;
    base::Ref<UserDataHelper> userDataHelper_;
    base::Ref<GameConfigHelper> gameConfigHelper_;
    bool campaignSceneLoaded_ = false;
    base::Ref<ArenaHelper> currentArena_;

private:
    void ContinuePlay();
    /// Going back: the screen no longer follows the preview, which is on its way out.
    void HandleBackButtonClick();
};

class DefaultArenaSetupGUIHelper : public ArenaSetupGUIHelper {
public:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    std::vector<base::Ref<IArenaHelper>> GetArenaCollection() override;
    void UpdateGameOptionContainers(int) override {}
    void BuildGame() override {}
    void HandleArenaLoaded() override;
    void ShowNextButton() override;
    void HideNextButton() override;
    void ShowPlayButton() override;
    void HidePlayButton() override;
    void ShowBackButton() override;
    void HideBackButton() override;
    void DisablepPreviousArenaButton() override;
    void EnablePreviousArenaButton() override;
    void DisablepNextArenaButton() override;
    void EnableNextArenaButton() override;
    void EnableLoadProgressImage() override;
    void DisableLoadProgressImage() override;
    void HideMapInfo() override;
    void ShowMapInfo() override;

    void NextGUIOption();
    void PreviousGUIOption();
    void HandleNextArenaButtonClick();
    void HandlePreviousArenaButtonClick();
    /// The page in front changed: Play only on the carousel's last page.
    virtual void HandleMenuChanged(int menu);

    /// The carousel's pages; 0 without a carousel.
    int GetPageCount() const;
    /// The arena scenes of the map's loader; -1 without one.
    int GetArenaCount() const;

    /// Fetches a text; `complete` gets it only when the request succeeded (a failure is
    /// logged). The request ends with the routine, however that ends.
    void GetScenarioJson(const std::string& url, std::function<void(const std::string&)> complete);
    ::stage::Routine DownloadScenarioJson(std::string url, std::function<void(const std::string&)> complete);

protected:
    template <class T>
    static void DescribeDefaultArenaSetup(::stage::Schema<T>& schema) {
        DescribeArenaSetup(schema);
        schema.Field("nextArenaButton", &DefaultArenaSetupGUIHelper::nextArenaButton_)
            .Field("previousArenaButton", &DefaultArenaSetupGUIHelper::previousArenaButton_)
            .Field("arenaPreviewImage", &DefaultArenaSetupGUIHelper::arenaPreviewImage_)
            .Field("lockImage", &DefaultArenaSetupGUIHelper::lockImage_)
            .Field("missionNameText", &DefaultArenaSetupGUIHelper::missionNameText_)
            .Field("progressText", &DefaultArenaSetupGUIHelper::progressText_)
            .Field("progressBar", &DefaultArenaSetupGUIHelper::progressBar_)
            .Field("progressForeground", &DefaultArenaSetupGUIHelper::progressForeground_)
            .Field("playButton", &DefaultArenaSetupGUIHelper::playButton_)
            .Field("backButton", &DefaultArenaSetupGUIHelper::backButton_)
            .Field("nextButton", &DefaultArenaSetupGUIHelper::nextButton_)
            .Field("swipeMenu", &DefaultArenaSetupGUIHelper::swipeMenu_)
            .Field("carouselMenu", &DefaultArenaSetupGUIHelper::carouselMenu_)
            .Method("NextGUIOption", &DefaultArenaSetupGUIHelper::NextGUIOption)
            .Method("PreviousGUIOption", &DefaultArenaSetupGUIHelper::PreviousGUIOption);
    }

    void DisablePlayButton() override;
    void EnablePlayButton() override;
    void EnableNextButton() override;
    void DisableNextButton() override;
    void ActivateLockSprite() override;
    void DeactivateLockSprite() override;
    void UpdateMapPreviewNavigationButtons() override;
    void DisableMapPreviewNavigationButtons() override;
    void UpdateLoadProgressImage(float progress) override;
    void SetMapPreviewImage(const std::shared_ptr<::stage::RenderTexture>& texture) override;
    void EnableMapNameText() override;
    void SetMapNameText(const std::string& missionName) override;
    bool ShowsPreviewImage() const override { return false; }

    ::stage::ui::CarouselMenu* GetCarousel() const;

    base::Ref<::stage::ui::Button> nextArenaButton_;
    base::Ref<::stage::ui::Button> previousArenaButton_;
    base::Ref<::stage::ui::Image> arenaPreviewImage_;
    base::Ref<::stage::ui::Image> lockImage_;
    base::Ref<::stage::ui::Text> missionNameText_;
    base::Ref<::stage::ui::Text> progressText_;
    base::Ref<::stage::ui::Image> progressBar_;
    base::Ref<::stage::ui::Image> progressForeground_;
    base::Ref<::stage::ui::Button> playButton_;
    base::Ref<::stage::ui::Button> backButton_;
    base::Ref<::stage::ui::Button> nextButton_;
    base::Ref<::stage::ui::PagedMenu> swipeMenu_;
    base::Ref<::stage::ui::CarouselMenu> carouselMenu_;

private:
    std::vector<std::pair<base::Ref<::stage::ui::Button>, base::HandlerId>> clicks_;
    base::HandlerId carouselChanged_{};
    base::HandlerId swipeChanged_{};
};

}  // namespace varnholt::kestrane::core::stage_helpers
