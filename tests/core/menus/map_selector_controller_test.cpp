/*
 * Takes a map selector through showing its record, downloading its bundle and becoming selectable.
 * Two independent events gate the last step, the end of the bundle download and the arrival of the
 * texts, and the tests raise them in either order. An unlocked map starts its download in Init,
 * while a locked one waits for the download button, which opens the panel. Each reaction is read
 * from the selector recorder, whose list is cleared between steps so that an expectation covers
 * one step only.
 */
#include "core/menus/map_selector_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/game_config/game_type_id.h"
#include "core/menus/map_selection_fakes.h"
#include "support/battle_fakes.h"
#include "support/game_config_stub.h"

namespace {

namespace core = varnholt::kestrane::core;
using namespace map_selection_fakes;
using ::testing::ElementsAre;
using ::testing::NiceMock;
using ::testing::Return;
using Calls = std::vector<std::string>;

// One selector with its map downloader, texts, panel and profile; `withDownloader`
// false stands for a selector built on a record packaged with the game.
struct Selector {
    explicit Selector(core::MapTypeId type = core::MapTypeId::Free, bool withDownloader = true,
                      bool unlocked = false)
        : type(type) {
        // The answer is tied to this map ID and type, so it must agree with the record's default
        // ID and with the type written to the record below.
        ON_CALL(userData, MapIsUnlocked(record.mapId, type)).WillByDefault(Return(unlocked));
        controller.SetMapSelectorHelper(selector);
        controller.SetMapInfoViewHelper(panel);
        controller.SetUserDataHelper(userData);
        controller.SetGameConfigHelper(config);
        controller.SetLocalizationHelper(texts);
        if (withDownloader)
            controller.SetMapAssetBundleDownloadHelper(
                base::Ref<core::IAssetBundleDownloadHelper>(downloader));
        record.type = type;
    }
    // Drops the calls made during Init, for tests that are about later events. Tests of Init
    // itself call the controller directly.
    void Init() {
        controller.Init(record, type);
        selector.calls.clear();
    }

    core::MapTypeId type;
    FakeDownloader downloader;
    FakeRecord record;
    FakeTexts texts;
    SelectorRecorder selector;
    PanelRecorder panel;
    NiceMock<battle_fakes::MockUserData<base::Trackable>> userData;
    game_config_stub::GameConfigStub<> config;
    // Last member, hence destroyed first, while the helpers it was given still exist.
    core::MapSelectorController controller;
};

TEST(MapSelectorController, ShowsTheRecordAndOffersTheDownloadOfAMapNotYetUnlocked) {
    Selector s;
    s.controller.Init(s.record, s.type);
    EXPECT_EQ(s.selector.calls, (Calls{"-placeholder", "record", "title Forest", "+download"}));
    // A locked map is only offered: no request goes out until the player asks for it.
    EXPECT_TRUE(s.downloader.starts.empty());
}

TEST(MapSelectorController, AnUnlockedMapDownloadsAtOnceAndBecomesSelectableWithItsTexts) {
    Selector s(core::MapTypeId::Free, true, /*unlocked=*/true);
    s.controller.Init(s.record, s.type);
    EXPECT_EQ(s.selector.calls, (Calls{"-placeholder", "record", "title Forest", "-download"}));
    // Address and directory come from the record's scene name `map_2`, and 3 is the record's
    // version.
    EXPECT_THAT(s.downloader.starts, ElementsAre(StartCall{"url/map_2", "dir/map_2", 3}));
    s.selector.calls.clear();

    s.downloader.progress = 0.25f;
    EXPECT_FLOAT_EQ(s.controller.GetDownloadProgress(), 0.25f);
    // The texts are still outstanding, so the finished bundle shows the preview and counts as
    // ready, yet `+select` is absent.
    s.downloader.Finish(true);
    EXPECT_EQ(s.selector.calls, (Calls{"started", "+progress", "preview", "-download"}));
    EXPECT_TRUE(s.controller.IsMapAssetReady());

    s.selector.calls.clear();
    // The second of the two conditions; only now does the wait end and the map become selectable.
    s.texts.complete.Raise();
    EXPECT_EQ(s.selector.calls, (Calls{"-progress", "complete", "+select"}));
}

TEST(MapSelectorController, WaitsForTheBundleWhenTheTextsComeFirst) {
    Selector s(core::MapTypeId::Premium, true, true);
    s.Init();
    s.texts.complete.Raise();
    // With a downloader present the texts alone cause no call at all, not even an end of the
    // progress display.
    EXPECT_TRUE(s.selector.calls.empty());
    s.downloader.Finish(true);
    EXPECT_THAT(s.selector.calls, ::testing::Contains("+select"));
}

TEST(MapSelectorController, WithoutADownloaderTheTextsAloneMakeItSelectable) {
    Selector s(core::MapTypeId::Free, /*withDownloader=*/false);
    s.Init();
    s.texts.complete.Raise();
    // No transfer ever started, so `started` and `+progress` are missing here, though the closing
    // calls are the same as after a download.
    EXPECT_EQ(s.selector.calls, (Calls{"-progress", "complete", "+select"}));
    EXPECT_EQ(s.controller.GetDownloadProgress(), 0.0f);
}

TEST(MapSelectorController, AFailedDownloadStaysUnselectableAndOffersTheDownloadAgain) {
    Selector s(core::MapTypeId::Free, true, true);
    s.Init();
    // Raised first so that the failed bundle is the last event awaited. The closing step then runs
    // within Finish and has to choose `-select` and `+download` over `+select`.
    s.texts.complete.Raise();
    s.downloader.Finish(false);
    EXPECT_EQ(s.selector.calls, (Calls{"started", "+progress", "preview", "-download", "-progress",
                                       "complete", "-select", "+download"}));
    EXPECT_FALSE(s.controller.IsMapAssetReady());

    // The second try goes through the panel; the selector listens once only.
    s.selector.calls.clear();
    s.controller.HandleDownloadButtonClick(s.type);
    ASSERT_EQ(s.panel.opened.size(), 1u);
    EXPECT_EQ(s.panel.opened[0].how, "download");
    s.downloader.Finish(true);
    // The exact list matters: a second subscription made for the retry would show up as repeated
    // entries.
    EXPECT_EQ(s.selector.calls,
              (Calls{"started", "+progress", "preview", "-download", "-progress", "complete", "+select"}));
}

TEST(MapSelectorController, ADownloadStartedFromThePanelIsHeardAfterTheSelectorIsEnabledAgain) {
    Selector s;
    s.Init();
    s.texts.complete.Raise();
    s.controller.HandleDownloadButtonClick(s.type);
    // The panel hides the selectors; shown again, each hands over its downloader anew.
    s.controller.SetMapAssetBundleDownloadHelper(base::Ref<core::IAssetBundleDownloadHelper>(s.downloader));
    // The recording panel starts nothing itself, so Finish stands for the transfer the real panel
    // would have begun. Exact equality again proves that handing over the downloader twice did not
    // double the listener.
    s.downloader.Finish(true);
    EXPECT_EQ(s.selector.calls,
              (Calls{"started", "+progress", "preview", "-download", "-progress", "complete", "+select"}));
}

TEST(MapSelectorController, InAScenarioGameAFreeMapIsNeverOffered) {
    for (core::MapTypeId type : {core::MapTypeId::Free, core::MapTypeId::Premium}) {
        SCOPED_TRACE(core::MapTypeIdName(type));
        Selector s(type, true, true);
        s.config.gameType = core::GameTypeId::Scenario;
        s.controller.Init(s.record, s.type);
        const bool free = type == core::MapTypeId::Free;
        // Looks at the last call Init made: it must be `not-available` for Free and must be
        // something else for Premium.
        EXPECT_EQ(s.selector.calls.back() == "not-available", free);
        s.selector.calls.clear();
        s.texts.complete.Raise();
        s.downloader.Finish(true);
        // Both events have arrived and the map is unlocked, so the scenario rule alone keeps Free
        // at 0. Premium must be enabled exactly once.
        EXPECT_EQ(std::count(s.selector.calls.begin(), s.selector.calls.end(), "+select"), free ? 0 : 1);
    }
}

TEST(MapSelectorController, SelectAndDownloadOpenThePanelWithTheMapShown) {
    Selector s(core::MapTypeId::Premium);
    // Before Init there is no record to show, so the click has to be ignored rather than open an
    // empty panel.
    s.controller.HandleDownloadButtonClick(s.type);
    EXPECT_TRUE(s.panel.opened.empty()) << "no record yet";

    s.Init();
    s.controller.HandleMapSelected(s.type);
    s.controller.HandleDownloadButtonClick(s.type);
    // Fatal on a mismatch, because the code below indexes both entries.
    ASSERT_EQ(s.panel.opened.size(), 2u);
    for (const auto& opened : s.panel.opened) {
        EXPECT_EQ(opened.type, core::MapTypeId::Premium);
        // Compares addresses, which shows that the controller passes on the very objects it was
        // given.
        EXPECT_EQ(opened.record, &s.record);
        EXPECT_EQ(opened.downloader, &s.downloader);
        EXPECT_EQ(opened.texts, &s.texts);
    }
    EXPECT_EQ(s.panel.opened[0].how, "play");
    EXPECT_EQ(s.panel.opened[1].how, "download");
}

TEST(MapSelectorController, DestroyStopsListening) {
    Selector s(core::MapTypeId::Free, true, true);
    s.Init();
    s.controller.Destroy();
    // This map is unlocked, so without Destroy these two events together would lead to `+select`.
    s.downloader.Finish(true);
    s.texts.complete.Raise();
    EXPECT_TRUE(s.selector.calls.empty());
    EXPECT_TRUE(s.downloader.started.Empty());
    EXPECT_TRUE(s.texts.complete.Empty());
}

}  // namespace
