// The shipped sign-in (preload's "Sign In" object) and its cloud slot, over the games
// client with an embedded service, or one that refuses, as each case needs.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "helpers/platform/gpgs_cloud_load_save_helper.h"
#include "helpers/platform/gpgs_helper.h"
#include "helpers/reference_register/reference_register_helper.h"
#include "server/games/embedded_games.h"
#include "services/games/games.h"
#include "stage/storage/storage.h"
#include "stage/ui/button.h"
#include "stage/ui/text.h"
#include "stage/world/object.h"
#include "stage/world/scenes.h"
#include "support/refusing_games.h"
#include "support/temp_folder.h"

namespace helpers = varnholt::kestrane::core::stage_helpers;

namespace {

using testing_support::RefusingGames;

class SignIn : public ::testing::Test {
protected:
    SignIn() : stage({.contentRoot = std::filesystem::path(KESTRANE_CONTENT_DIR)}) {
        stage.Log().ClearSinks();
        // Redirected before Open loads a scene, so what the start-up code reads and writes stays
        // in the temporary folder.
        stage.Get<stage::Storage>().SetFolders(
            {.data = home / "data", .settings = home / "config", .downloads = home / "cache"});
    }
    // Holds for the refused sign-ins as well: a refusal shows in the panel and the events and is
    // not logged as an error.
    void TearDown() override { EXPECT_TRUE(stage.Log().Errors().empty()); }

    /// The start-up scene, with the sign-in listened to from the start.
    void Open(std::unique_ptr<wire::GamesService> service = nullptr) {
        // The service has to be in place before the scene loads, because the sign-in starts by
        // itself with the scene. Without an argument the stage keeps the service it already has.
        if (service)
            games().SetService(std::move(service));
        stage.GetScenes().LoadNow("preload");
        signIn = stage.FindObjectOfType<helpers::GPGSHelper>();
        ASSERT_TRUE(signIn);
        slot = stage.FindObjectOfType<helpers::GPGSCloudLoadSaveHelper>();
        ASSERT_TRUE(slot);
        // Listening after the scene has loaded is early enough only because the first answer comes
        // in a later frame.
        signIn->OnAuthenticationComplete().Add([this](bool ok) {
            events.push_back(ok);
            authenticatedDuringEvent.push_back(signIn->GetAuthenticated());
        });
        slot->OnLoadComplete.Add([this](const std::vector<std::uint8_t>& bytes) { loads.push_back(bytes); });
    }
    void Frame() { stage.Tick(1.0f / 60); }
    services::Games& games() { return stage.Get<services::Games>(); }
    // Find passes over hidden objects, so null here means that the panel is switched off.
    bool PanelShowing() { return stage.Find("Sign In/Panel") != nullptr; }
    // Call this only while the panel shows: for a hidden button Find gives null, and the result is
    // dereferenced at once.
    stage::ui::Button& Button(const char* name) {
        return *stage.Find(std::string("Sign In/Panel/Dialog/") + name)->GetComponent<stage::ui::Button>();
    }

    // Declared before the stage and therefore destroyed after it, so the folder outlives the
    // storage that points into it.
    testing_support::TempFolder home;
    stage::Stage stage;
    helpers::GPGSHelper* signIn = nullptr;
    helpers::GPGSCloudLoadSaveHelper* slot = nullptr;
    std::vector<bool> events;
    std::vector<bool> authenticatedDuringEvent;
    // One entry for each load event in order, empty answers included, so its size tells how often
    // the slot has answered.
    std::vector<std::vector<std::uint8_t>> loads;
};

TEST_F(SignIn, AtStartUpThePlayerIsSignedInWithoutAQuestionInALaterFrame) {
    Open();
    EXPECT_TRUE(events.empty()) << "an answer at once would come before the profile listens";
    EXPECT_FALSE(PanelShowing());
    Frame();
    EXPECT_EQ(events, std::vector<bool>{true});
    // A listener that asks GetAuthenticated during the event still gets false, so it has to rely
    // on the bool it is handed.
    EXPECT_EQ(authenticatedDuringEvent, std::vector<bool>{false}) << "set after the event";
    EXPECT_TRUE(signIn->GetAuthenticated());
    EXPECT_FALSE(PanelShowing());
    EXPECT_EQ(signIn->GetUserId().size(), 32u);
    EXPECT_EQ(signIn->GetUserName(), "Player");
    EXPECT_FALSE(signIn->GetServerAuthCode().empty());
    EXPECT_TRUE(slot->IsReady());
    EXPECT_EQ(helpers::ReferenceRegisterHelper::Instance(stage)->GetAuthenticationHelper(), signIn);
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(events.size(), 1u) << "one event per success";
    // The panel's text is the localized warning.
    auto* message = stage.Find("Sign In/Panel/Dialog/Message");
    EXPECT_EQ(message, nullptr) << "hidden with its panel";

    // Signing out clears the state; the next sign-in reports again.
    signIn->DoLogout();
    EXPECT_FALSE(signIn->GetAuthenticated());
    EXPECT_EQ(signIn->GetUserName(), "User not authenticated");
    // This only starts the attempt. The answer needs a frame, as it does at start-up.
    signIn->LoginGooglePlayGames();
    Frame();
    EXPECT_EQ(events, (std::vector<bool>{true, true}));
}

TEST_F(SignIn, AFailedSignInShowsThePanelCancelGoesOnWithoutAndLogInTriesAgain) {
    auto refusing = std::make_unique<RefusingGames>();
    // Open takes ownership of the service, so this reference is good only while that service is
    // installed. It is not used after the embedded service replaces it below.
    RefusingGames& service = *refusing;
    Open(std::move(refusing));
    Frame();
    EXPECT_TRUE(events.empty()) << "a failure raises nothing";
    ASSERT_TRUE(PanelShowing());
    EXPECT_NE(stage.Find("Sign In/Panel/Dialog/Message")
                  ->GetComponent<stage::ui::Text>()
                  ->text.find("not signed in"),
              std::string::npos);

    Button("Sign In Retry Button").Click();  // another attempt, refused again
    Frame();
    // One attempt at start-up and one from the retry button.
    EXPECT_EQ(service.signIns, 2);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(PanelShowing());

    Button("Sign In Cancel Button").Click();
    EXPECT_FALSE(PanelShowing());
    // The two refusals raised nothing; it is the cancel that raises the single false. Whoever
    // waits for the event hears of a failed sign-in only when the player gives up on it.
    EXPECT_EQ(events, std::vector<bool>{false});
    EXPECT_FALSE(signIn->GetAuthenticated());
    EXPECT_FALSE(slot->IsReady()) << "a cancelled sign-in does not make the slot ready";
    EXPECT_EQ(signIn->GetUserName(), "User not authenticated");

    // Later, from the settings: the service is back, and the slot becomes ready.
    games().SetService(std::make_unique<server::EmbeddedGames>(":memory:", [] { return 0.0; }));
    signIn->LoginGooglePlayGames();
    Frame();
    EXPECT_EQ(events, (std::vector<bool>{false, true}));
    EXPECT_TRUE(signIn->GetAuthenticated());
    EXPECT_TRUE(slot->IsReady());
}

TEST_F(SignIn, ProfilesFriendsAndAvatars) {
    Open();
    Frame();
    std::vector<helpers::PlayerProfile> profiles;
    signIn->GetUserProfiles({"unknown", signIn->GetUserId()}, [&](auto list) { profiles = std::move(list); });
    // Starts with one empty entry, so finding the list empty later proves that the callback ran
    // and replaced it.
    std::vector<helpers::PlayerProfile> friends{{}};
    signIn->GetFriends([&](auto list) { friends = std::move(list); });
    Frame();
    ASSERT_EQ(profiles.size(), 1u) << "an id the service cannot resolve is skipped";
    EXPECT_EQ(profiles[0].size(), 3u);
    EXPECT_EQ(profiles[0]["nickName"], "Player");
    EXPECT_TRUE(friends.empty());

    std::shared_ptr<const stage::Image> picture;
    // Kept apart from the picture, because a null picture is a valid answer and would look the
    // same as no answer yet.
    bool answered = false;
    signIn->GetPlayerPic(profiles[0], [&](auto image) {
        answered = true;
        picture = image;
    });
    EXPECT_FALSE(answered);
    Frame();
    ASSERT_TRUE(answered);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 64);
    // The corner is about 45 pixels from the centre of the 64-pixel picture, outside a circle of
    // radius 32, so it has to be transparent while the centre is opaque.
    EXPECT_EQ(picture->At(0, 0).a, 0) << "round";
    EXPECT_EQ(picture->At(32, 32).a, 255);
    bool none = false;
    // The flag turns true only if the callback runs and hands over an empty image, so a request
    // that is never answered fails the check too.
    signIn->GetPlayerPic({{"picture", "http://example.invalid/x.png"}}, [&](auto image) { none = !image; });
    Frame();
    EXPECT_TRUE(none) << "a picture that names no avatar gives none";
    // Different seeds give different avatars.
    EXPECT_NE(helpers::GPGSHelper::DrawAvatar("avatar:0123456789abcdef")->rgba,
              helpers::GPGSHelper::DrawAvatar("avatar:fedcba9876543210")->rgba);
}

// ---- the cloud slot

TEST_F(SignIn, TheSlotLoadsExactlyWhatWasSavedAndASuccessfulSaveRaisesNothing) {
    Open();
    Frame();
    slot->LoadGameData("profile.dat");
    Frame();
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_TRUE(loads[0].empty()) << "a slot never saved reads as empty";
    // The zero would cut the data short if it were handled as a C string, and 255 never occurs in
    // UTF-8 text, so an exact round trip shows that the slot keeps raw bytes.
    const std::vector<std::uint8_t> bytes{1, 0, 2, 255};
    slot->SaveGameData("profile.dat", bytes);
    Frame();
    Frame();
    // Still the one answer from the first load: a save that succeeds is silent, so a caller hears
    // of a save through this event only when it fails.
    EXPECT_EQ(loads.size(), 1u);
    EXPECT_EQ(slot->GetLoadSaveId(), helpers::LoadSaveId::Unknown);
    slot->LoadGameData("profile.dat");
    Frame();
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[1], bytes);
}

// A failed load, a failed save and a slot never saved all arrive as empty bytes on the same event,
// so a listener cannot tell them apart by the bytes.
TEST_F(SignIn, AFailedOpenAnswersALoadOrASaveOnceWithEmptyBytes) {
    auto refusing = std::make_unique<RefusingGames>();
    Open(std::move(refusing));
    Frame();
    slot->LoadGameData("profile.dat");
    Frame();
    // The further frame gives a second answer the chance to arrive, which the count of one would
    // then catch.
    Frame();
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_TRUE(loads[0].empty());
    slot->SaveGameData("profile.dat", {1, 2});
    Frame();
    Frame();
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_TRUE(loads[1].empty());
}

TEST_F(SignIn, ASaveAskedForDuringALoadWaitsForTheLoadsAnswer) {
    Open();
    // The profile on the same slot reads and writes its own copy after the sign-in first.
    for (int i = 0; i < 10; ++i)
        Frame();
    // The profile's own loads raise the same event, so their answers are dropped and the counts
    // below start from zero.
    loads.clear();
    const std::vector<std::uint8_t> stored{7, 7, 7};
    slot->SaveGameData("profile.dat", stored);
    Frame();
    Frame();

    slot->LoadGameData("profile.dat");
    // Had this save overtaken the load, the load would have answered {9} instead of {7, 7, 7}.
    slot->SaveGameData("profile.dat", {9});  // asked before the load has answered
    Frame();
    ASSERT_EQ(loads.size(), 1u) << "the load is answered";
    EXPECT_EQ(loads[0], stored) << "with what was there before the waiting save";
    Frame();
    Frame();
    slot->LoadGameData("profile.dat");
    Frame();
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[1], std::vector<std::uint8_t>{9}) << "and then the save went ahead";
}

TEST_F(SignIn, ASaveAskedForInsideTheLoadEventGoesAhead) {
    Open();
    Frame();
    slot->OnLoadComplete.Add([this](const std::vector<std::uint8_t>& bytes) {
        // Only an empty answer starts a save. The second load brings {4, 2}, so the listener does
        // not save again.
        if (bytes.empty())
            slot->SaveGameData("profile.dat", {4, 2});
    });
    slot->LoadGameData("profile.dat");
    Frame();
    Frame();
    Frame();
    slot->LoadGameData("profile.dat");
    Frame();
    // Two loads give two answers: the save made between them from inside the event adds none.
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[1], (std::vector<std::uint8_t>{4, 2}));
}

}  // namespace
