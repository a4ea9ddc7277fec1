// The shipped map selection, reached from the shipped main menu with a profile past the
// first tutorial (experience tier 0): the free map's card fills from the preview bundle, its download goes
// through the information panel and counts the map as unlocked, the map becomes
// selectable, a Play whose set-up screen cannot load leaves Play usable, a download shows
// its progress and a failed one says so, and Back returns.

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/game_config/map_type_id.h"
#include "helpers/game_config/game_config_helper.h"
#include "helpers/user_data/user_data_helper.h"
#include "services/adverts/adverts.h"
#include "stage/storage/storage.h"
#include "stage/ui/button.h"
#include "stage/ui/image.h"
#include "stage/ui/text.h"
#include "stage/world/content.h"
#include "stage/world/object.h"
#include "stage/world/scenes.h"
#include "stage/world/stage.h"
#include "support/shipped_stage.h"
#include "support/temp_folder.h"

namespace {

namespace core = varnholt::kestrane::core;
namespace helpers = core::stage_helpers;

class MapSelectionScreenTest : public testing_support::ShippedStageTest {
protected:
    MapSelectionScreenTest() {
        stage.GetScenes().LoadNow("splash");
        Tick(80);
        TickUntil([&] {
            return stage.GetScenes().IsLoaded("main_menu_vr") && !stage.GetScenes().IsLoaded("preload");
        });
        stage.Get<services::Adverts>().AnswerPrivacy(false);
        stage.Instance<helpers::UserDataHelper>()->SetCurrentTutorial(1);
        stage.Instance<helpers::UserDataHelper>()->SetExperienceTier(0);
        stage.GetScenes().Load("main_menu_vr", stage::LoadMode::Single);
        TickUntil([&] { return stage.GetScenes().IsLoaded("main_menu_vr"); });
        Tick(2);
        Button("Canvas/Orders/Campaign").Click();
        TickUntil([&] {
            return stage.GetScenes().IsLoaded("map_selection_vr") &&
                   !stage.GetScenes().IsLoaded("main_menu_vr");
        });
    }
    bool Shown(const std::string& path) { return At(path).ActiveInHierarchy(); }
    std::string TextAt(const std::string& path) { return At(path).GetComponent<stage::ui::Text>()->text; }
    bool Unlocked(core::MapTypeId type = core::MapTypeId::Free) {
        return stage.Instance<helpers::UserDataHelper>()->MapIsUnlocked(0, type);
    }
    int PictureWidth(const std::string& path) {
        const auto& sprite = At(path).GetComponent<stage::ui::Image>()->GetSprite();
        return sprite && sprite->picture ? sprite->picture->width : 0;
    }

    static constexpr const char* kCard = "Canvas/Maps/Free 0";
};

TEST_F(MapSelectionScreenTest, DownloadThroughThePanelThenSelectAndPlay) {
    const std::string card = kCard;
    TickUntil([&] { return !Shown(card + "/Picture/Placeholder"); });  // the record has arrived
    EXPECT_EQ(TextAt(card + "/Title"), "Forest");
    TickUntil([&] { return PictureWidth(card + "/Picture/A") > 0; });  // the card's slideshow
    const stage::ui::Sprite& shown = *At(card + "/Picture/A").GetComponent<stage::ui::Image>()->GetSprite();
    EXPECT_GT(shown.uv.min.y, shown.uv.max.y) << "upright: the bottom corner reads the picture's bottom row";
    EXPECT_FALSE(Button(card).IsInteractable()) << "not selectable before its download";
    EXPECT_FALSE(Shown("Canvas/Map Info"));

    Button(card + "/Download").Click();
    ASSERT_TRUE(Shown("Canvas/Map Info"));
    EXPECT_FALSE(Shown("Canvas/Maps")) << "the panel hides the cards";
    EXPECT_TRUE(Shown("Canvas/Map Info/Download"));
    EXPECT_FALSE(Shown("Canvas/Map Info/Play"));
    EXPECT_NE(TextAt("Canvas/Map Info/Description").find("river"), std::string::npos);
    EXPECT_GT(PictureWidth("Canvas/Map Info/Picture/A"), 0) << "the panel shows the map's pictures";

    Button("Canvas/Map Info/Download").Click();
    EXPECT_TRUE(Unlocked()) << "counted as unlocked before the download ends";
    EXPECT_FALSE(Shown("Canvas/Map Info"));
    TickUntil([&] { return Button(card).IsInteractable(); });
    EXPECT_FALSE(Shown(card + "/Download"));
    EXPECT_FALSE(Shown(card + "/Progress"));

    Button(card).Click();
    auto* config = helpers::GameConfigHelper::Instance(stage);
    EXPECT_EQ(config->GetCampaignId(), 0);
    EXPECT_EQ(config->GetMapType(), core::MapTypeId::Free);
    ASSERT_TRUE(Shown("Canvas/Map Info/Play"));

    // A set-up screen that cannot be read: its load fails, is logged, and Play can be
    // pressed again.
    stage.GetContent().AddText("scenes/mission_options_vr.json", "{\"objects\": [");
    Button("Canvas/Map Info/Play").Click();
    EXPECT_EQ(config->GetMapSceneName(), "map_forest") << "the scene read from the downloaded bundle";
    Tick(10);
    expectedErrors = 1;
    EXPECT_TRUE(stage.GetScenes().IsLoaded("map_selection_vr"));
    EXPECT_TRUE(Button("Canvas/Map Info/Play").IsInteractable());
}

// The premium map waits for its unlock tier, then downloads, selects and plays its root scene.
TEST_F(MapSelectionScreenTest, ThePremiumMapOpensAtItsTierAndPlaysItsRootScene) {
    const std::string card = "Canvas/Maps/Premium 0";
    TickUntil([&] { return !Shown(card + "/Picture/Placeholder"); });
    EXPECT_EQ(TextAt(card + "/Title"), "Coast");
    EXPECT_EQ(TextAt(card + "/Kind"), "PREMIUM MAP");

    Button(card + "/Download").Click();
    ASSERT_TRUE(Shown("Canvas/Map Info"));
    EXPECT_EQ(TextAt("Canvas/Map Info/Unlock"), "unlocks at experience tier 2.");
    EXPECT_FALSE(Shown("Canvas/Map Info/Download"));
    EXPECT_FALSE(Shown("Canvas/Map Info/Play"));
    Button("Canvas/Map Info/Cancel").Click();
    EXPECT_FALSE(Unlocked(core::MapTypeId::Premium));

    stage.Instance<helpers::UserDataHelper>()->SetExperienceTier(2);
    Button(card + "/Download").Click();
    EXPECT_FALSE(Shown("Canvas/Map Info/Unlock"));
    Button("Canvas/Map Info/Download").Click();
    EXPECT_TRUE(Unlocked(core::MapTypeId::Premium));
    TickUntil([&] { return Button(card).IsInteractable(); });

    Button(card).Click();
    stage.GetContent().AddText("scenes/mission_options_vr.json", "{\"objects\": [");
    Button("Canvas/Map Info/Play").Click();
    auto* config = helpers::GameConfigHelper::Instance(stage);
    EXPECT_EQ(config->GetMapType(), core::MapTypeId::Premium);
    EXPECT_EQ(config->GetMapSceneName(), "map_coast_root") << "a scene name that loads, not its file";
    Tick(10);
    expectedErrors = 1;
}

// While the map downloads its card shows the bar and the share received; a download that
// ends without the map says so beside the Download it offers again, and the note goes
// while the next attempt runs.
TEST_F(MapSelectionScreenTest, ADownloadShowsItsProgressAndAFailedOneSaysSo) {
    const std::string card = kCard;
    TickUntil([&] { return !Shown(card + "/Picture/Placeholder"); });
    EXPECT_FALSE(Shown(card + "/Failed"));
    // The map's own host cannot be reached; the previews have already come.
    stage.Get<stage::Storage>().GetPreferences().SetString("content_endpoint",
                                                           "file://" + (home / "no host").string());

    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        Button(card + "/Download").Click();
        Button("Canvas/Map Info/Download").Click();
        TickUntil([&] { return !Shown(card + "/Download"); });  // the transfer has begun
        bool running = false;  // the bar and its percentage, without the note
        TickUntil([&] {
            if (Shown(card + "/Progress")) {
                running = running || !Shown(card + "/Failed");
                EXPECT_EQ(TextAt(card + "/Progress/Percent").rfind("Downloading ", 0), 0u);
            }
            return Shown(card + "/Download");
        });
        EXPECT_TRUE(running) << "the bar shows while the download runs";
        EXPECT_TRUE(Shown(card + "/Failed")) << "the failure is said, not just the download offered again";
        EXPECT_EQ(TextAt(card + "/Failed"), "Download failed. Try again.");
        EXPECT_FALSE(Shown(card + "/Progress"));
        EXPECT_FALSE(Button(card).IsInteractable());
    }
    expectedErrors = errors.size();  // each failed transfer is logged
    EXPECT_GT(expectedErrors, 0u);
}

TEST_F(MapSelectionScreenTest, BackReturnsToTheMenuAndTheNextVisitDownloadsAtOnce) {
    TickUntil([&] { return !Shown(std::string(kCard) + "/Picture/Placeholder"); });
    Button(std::string(kCard) + "/Download").Click();
    Button("Canvas/Map Info/Download").Click();
    TickUntil([&] { return Button(kCard).IsInteractable(); });

    Button("Canvas/Back").Click();
    TickUntil([&] {
        return stage.GetScenes().IsLoaded("main_menu_vr") && !stage.GetScenes().IsLoaded("map_selection_vr");
    });
    Tick(2);
    Button("Canvas/Orders/Campaign").Click();
    TickUntil([&] { return stage.GetScenes().IsLoaded("map_selection_vr"); });
    TickUntil([&] { return Button(kCard).IsInteractable(); });
    EXPECT_FALSE(Shown(std::string(kCard) + "/Download")) << "an unlocked map never offers its download";
}

}  // namespace
