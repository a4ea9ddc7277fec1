// The games store: accounts, codes, saved games, achievements and leaderboards, on a
// simulated clock and, where the file matters, on a file that is opened again.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "server/games/games_store.h"
#include "support/temp_folder.h"

namespace {

using server::GamesStore;

// Gives each test its own store and a clock that stands still until the test moves it.
struct StoreFixture : ::testing::Test {
    // The store's time in seconds. The stores read it through the fixture at each call, so adding
    // to it ages what they hold without waiting.
    double now = 1000;
    // SQLite takes ":memory:" as a private database that lives as long as its connection, so each
    // call without a file starts empty. A real path is needed to see what survives reopening. The
    // check is EXPECT because GoogleTest's ASSERT macros work only in functions that return void.
    std::unique_ptr<GamesStore> Open(const std::filesystem::path& file = ":memory:") {
        // The clock captures this, so a store must not outlive the fixture; the tests hold theirs
        // in local variables.
        auto opened = GamesStore::Open(file, [this] { return now; });
        EXPECT_TRUE(opened.Ok()) << opened.Error();
        return std::move(opened.Value());
    }
    // A failed sign-in is recorded and gives an empty id, so the test goes on with its other
    // checks. Leaving out the name signs in with an empty one.
    std::string SignIn(GamesStore& store, const std::string& credential, const std::string& name = {}) {
        auto account = store.SignIn(credential, name);
        EXPECT_TRUE(account.Ok()) << account.Error();
        return account.Ok() ? account.Value().userId : std::string();
    }
};

TEST_F(StoreFixture, ADeviceKeepsItsIdAcrossSignInsAndReopeningTheFile) {
    // Declared before the stores, so it is destroyed after them and the database is closed by the
    // time its folder goes.
    testing_support::TempFolder folder;
    const auto file = folder.Path() / "games.sqlite";
    std::string id;
    {
        auto store = Open(file);
        id = SignIn(*store, "device-a", "Ann");
        // The credential alone finds the account: no name is given here, yet the id is the same.
        EXPECT_EQ(SignIn(*store, "device-a"), id);
        EXPECT_NE(SignIn(*store, "device-b"), id);
        EXPECT_EQ(id.size(), 32u);
    }
    // The first store was closed at the end of the block, so what is read from here on comes from
    // the file.
    auto store = Open(file);
    auto again = store->SignIn("device-a", "");
    ASSERT_TRUE(again.Ok());
    EXPECT_EQ(again.Value().userId, id);
    EXPECT_EQ(again.Value().name, "Ann") << "an empty name keeps the one the account has";
    // The device's own credential is made once and kept.
    auto credential = store->DeviceCredential();
    ASSERT_TRUE(credential.Ok());
    EXPECT_EQ(store->DeviceCredential().Value(), credential.Value());
}

TEST_F(StoreFixture, ATakenNameGetsTheFirstFreeVariantAtSignInAndAClearErrorOnRename) {
    auto store = Open();
    SignIn(*store, "a", "Ann");
    // The variant keeps the spelling asked for, "ann", and adds the first free number, starting at
    // 2. The next sign-in as "Ann" gets 3, because "ann 2" already takes "Ann 2" when case is
    // ignored.
    EXPECT_EQ(store->SignIn("b", "ann").Value().name, "ann 2") << "names are unique without regard to case";
    EXPECT_EQ(store->SignIn("c", "Ann").Value().name, "Ann 3");
    // A new account without a name falls back to "Player", which then gets variants like any other
    // taken name.
    EXPECT_EQ(store->SignIn("d", "").Value().name, "Player");
    EXPECT_EQ(store->SignIn("e", "").Value().name, "Player 2");
    // The owner signing in with its own name keeps it.
    EXPECT_EQ(store->SignIn("a", "Ann").Value().name, "Ann");
    // A long name is shortened so that its variant still fits.
    const std::string longName(GamesStore::kMaximumNameBytes, 'x');
    SignIn(*store, "f", longName);
    // The full-length name loses its last two bytes to make room for " 2", so the result has the
    // same length as the original. Adding the number without cutting would break the limit.
    const std::string variant = store->SignIn("g", longName).Value().name;
    EXPECT_EQ(variant.size(), GamesStore::kMaximumNameBytes);
    EXPECT_EQ(variant.substr(variant.size() - 2), " 2");

    const std::string bob = SignIn(*store, "h", "Bob");
    auto refused = store->Rename(bob, "ANN");
    ASSERT_FALSE(refused.Ok());
    // Rename refuses where sign-in would pick a variant, and the message quotes the spelling asked
    // for, "ANN", not the holder's "Ann".
    EXPECT_EQ(refused.Error(), "Another player is already called \"ANN\".");
    EXPECT_TRUE(store->Rename(bob, "Bobby").Ok());
}

TEST_F(StoreFixture, NamesThatLookLikeSqlAreStoredAsTheTextTheyAre) {
    auto store = Open();
    // The quotes and comment marks would end a statement built by joining strings. The last name
    // holds the LIKE wildcards % and _; if the later name "%" were matched as a pattern, it would
    // seem taken and come back with a number.
    const std::string names[] = {"x'); DROP TABLE accounts;--", "' OR '1'='1", "Robert\"; --", "%_\\"};
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < std::size(names); ++i)
        ids.push_back(SignIn(*store, "device-" + std::to_string(i), names[i]));
    // The profiles come back in the order of the ids, which lets the loop compare them by index.
    auto profiles = store->LoadProfiles(ids);
    ASSERT_TRUE(profiles.Ok());
    for (std::size_t i = 0; i < std::size(names); ++i) {
        ASSERT_TRUE(profiles.Value()[i]);
        EXPECT_EQ(profiles.Value()[i]->nickName, names[i]);
    }
    // A pattern character in a name matches only itself.
    EXPECT_EQ(store->SignIn("other", "%").Value().name, "%");
}

TEST_F(StoreFixture, UnprintableOrMalformedNamesAreRefused) {
    auto store = Open();
    // The cases are control characters, a space at either end, bytes that are not UTF-8 (0xFF
    // never occurs in it, and 0xC3 lacks its second byte) and a name one byte over the limit.
    for (const std::string& name : {std::string("Ann\n"), std::string("a\tb"), std::string(" Ann"),
                                    std::string("Ann "), std::string("\xff\xfe"), std::string("\xc3"),
                                    std::string(GamesStore::kMaximumNameBytes + 1, 'x')}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(store->SignIn("d", name).Ok());
    }
    // The refusals leave the credential usable, and letters outside ASCII are allowed when well
    // formed.
    EXPECT_TRUE(store->SignIn("d", "Zoë").Ok());
}

TEST_F(StoreFixture, AnAuthCodeServesOnceAndExpires) {
    auto store = Open();
    const std::string id = SignIn(*store, "a", "Ann");
    const std::string code = store->NewAuthCode(id).Value();
    EXPECT_GE(code.size(), 32u);
    // Asking for a second code does not cancel the first, which is redeemed just below.
    EXPECT_NE(store->NewAuthCode(id).Value(), code) << "codes are random";
    auto redeemed = store->RedeemAuthCode(code);
    ASSERT_TRUE(redeemed.Ok()) << redeemed.Error();
    EXPECT_EQ(redeemed.Value(), id);
    EXPECT_FALSE(store->RedeemAuthCode(code).Ok()) << "single use";
    EXPECT_FALSE(store->RedeemAuthCode("not a code").Ok());

    const std::string late = store->NewAuthCode(id).Value();
    // Moves the clock by exactly the lifetime. A code of that age is already refused, so it is
    // good only while strictly younger.
    now += GamesStore::kAuthCodeSeconds;
    auto expired = store->RedeemAuthCode(late);
    ASSERT_FALSE(expired.Ok());
    EXPECT_EQ(expired.Error(), "The auth code has expired.");
    EXPECT_FALSE(store->NewAuthCode("nobody").Ok());
}

TEST_F(StoreFixture, ProfilesAndFriends) {
    auto store = Open();
    const std::string ann = SignIn(*store, "a", "Ann");
    const std::string bob = SignIn(*store, "b", "Bob");
    const std::string cy = SignIn(*store, "c", "Cy");
    // An unknown id in the middle leaves an empty entry instead of failing the call or shortening
    // the list, so the entries still line up with the ids.
    auto profiles = store->LoadProfiles({bob, "unknown", ann});
    ASSERT_TRUE(profiles.Ok());
    ASSERT_EQ(profiles.Value().size(), 3u);
    EXPECT_EQ(profiles.Value()[0]->nickName, "Bob");
    EXPECT_FALSE(profiles.Value()[1]);
    // A result of 0 from rfind with start 0 means that the text begins with "avatar:".
    EXPECT_EQ(profiles.Value()[2]->picture.rfind("avatar:", 0), 0u);
    EXPECT_NE(profiles.Value()[0]->picture, profiles.Value()[2]->picture);

    ASSERT_TRUE(store->AddFriend(ann, cy).Ok());
    ASSERT_TRUE(store->AddFriend(ann, bob).Ok());
    // The friendship already holds in both directions, so adding it from the other side succeeds
    // without a second entry; both lists are counted below.
    ASSERT_TRUE(store->AddFriend(bob, ann).Ok()) << "again changes nothing";
    EXPECT_FALSE(store->AddFriend(ann, ann).Ok());
    EXPECT_FALSE(store->AddFriend(ann, "unknown").Ok());
    auto friends = store->LoadFriends(ann).Value();
    ASSERT_EQ(friends.size(), 2u);
    // Friends come in the order they were added, Cy before Bob, not by name.
    EXPECT_EQ(friends[0].nickName, "Cy");
    EXPECT_EQ(friends[1].nickName, "Bob");
    ASSERT_EQ(store->LoadFriends(bob).Value().size(), 1u);
}

TEST_F(StoreFixture, ASavedGameKeepsTheCopyWithTheLongestPlayedTime) {
    auto store = Open();
    const std::string ann = SignIn(*store, "a", "Ann");
    // A slot that was never written opens as an empty game with no played time, not as an error.
    auto empty = store->OpenSavedGame(ann, "profile");
    ASSERT_TRUE(empty.Ok());
    EXPECT_TRUE(empty.Value().data.empty());
    EXPECT_EQ(empty.Value().metadata.playedSeconds, 0);

    const std::vector<std::uint8_t> first{1, 2, 0, 3}, second{9, 9}, shorter{7};
    ASSERT_TRUE(store->CommitSavedGame(ann, {"profile", 100, "first"}, first).Ok());
    // The rule compares played time alone: 100 replaces 100, while 99 is refused below and leaves
    // both the data and the description as they were.
    ASSERT_TRUE(store->CommitSavedGame(ann, {"profile", 100, "equal"}, second).Ok())
        << "an equal time replaces";
    auto refused = store->CommitSavedGame(ann, {"profile", 99, "older"}, shorter);
    EXPECT_FALSE(refused.Ok());
    auto kept = store->OpenSavedGame(ann, "profile").Value();
    EXPECT_EQ(kept.data, second);
    EXPECT_EQ(kept.metadata.description, "equal");
    // Empty data is a valid save. With the longer time it replaces the stored bytes, and the half
    // second is kept.
    ASSERT_TRUE(store->CommitSavedGame(ann, {"profile", 250.5, "later"}, {}).Ok());
    kept = store->OpenSavedGame(ann, "profile").Value();
    EXPECT_TRUE(kept.data.empty());
    EXPECT_EQ(kept.metadata.playedSeconds, 250.5);
    // Slots are per player and per name.
    const std::string bob = SignIn(*store, "b", "Bob");
    EXPECT_TRUE(store->OpenSavedGame(bob, "profile").Value().data.empty());
    EXPECT_TRUE(store->OpenSavedGame(ann, "other").Value().data.empty());
    EXPECT_FALSE(store->CommitSavedGame(ann, {"profile", -1, ""}, first).Ok());
}

TEST_F(StoreFixture, AchievementsKeepTheHighestProgress) {
    auto store = Open();
    const std::string ann = SignIn(*store, "a", "Ann");
    EXPECT_EQ(store->ReportAchievement(ann, "b", 40).Value().progress, 40);
    // A lower report succeeds and answers with the progress that was kept, 40, not with the 20
    // sent.
    EXPECT_EQ(store->ReportAchievement(ann, "b", 20).Value().progress, 40);
    // Progress above 100 is stored as given and not capped.
    EXPECT_EQ(store->ReportAchievement(ann, "b", 133.3).Value().progress, 133.3);
    EXPECT_EQ(store->ReportAchievement(ann, "a", 100).Value().progress, 100);
    EXPECT_FALSE(store->ReportAchievement(ann, "a", -1).Ok());
    EXPECT_FALSE(store->ReportAchievement("nobody", "a", 1).Ok());
    auto list = store->LoadAchievements(ann).Value();
    ASSERT_EQ(list.size(), 2u);
    // The list is sorted by id: "a" was reported after "b" but comes first.
    EXPECT_EQ(list[0].id, "a");
    EXPECT_EQ(list[1].progress, 133.3);
}

// The clock is never moved here, so equal scores are told apart by the order of the reports and
// not by differing times.
TEST_F(StoreFixture, TheLeaderboardRanksHighestFirstAndEqualScoresByWhoReachedThemFirst) {
    auto store = Open();
    const std::string ann = SignIn(*store, "a", "Ann");
    const std::string bob = SignIn(*store, "b", "Bob");
    const std::string cy = SignIn(*store, "c", "Cy");
    ASSERT_TRUE(store->ReportScore(bob, "cp", 300).Ok());
    ASSERT_TRUE(store->ReportScore(ann, "cp", 500).Ok());
    ASSERT_TRUE(store->ReportScore(cy, "cp", 300).Ok());
    ASSERT_TRUE(store->ReportScore(ann, "cp", 100).Ok()) << "a lower score is accepted and the best kept";
    // A score on another board must not reach this one, where it would put Cy on top.
    ASSERT_TRUE(store->ReportScore(cy, "other", 9000).Ok());
    auto board = store->LoadScores("cp", 10).Value();
    ASSERT_EQ(board.size(), 3u);
    EXPECT_EQ(board[0].name, "Ann");
    EXPECT_EQ(board[0].value, 500);
    EXPECT_EQ(board[1].name, "Bob");
    EXPECT_EQ(board[2].name, "Cy");
    // Ranks count from 1, and a tie does not share one: Cy is third with the same 300 as Bob.
    EXPECT_EQ(board[2].rank, 3);
    // One point more lifts Cy above Bob, whom the limit of two then cuts off.
    ASSERT_TRUE(store->ReportScore(cy, "cp", 301).Ok());
    board = store->LoadScores("cp", 2).Value();
    ASSERT_EQ(board.size(), 2u);
    EXPECT_EQ(board[1].name, "Cy");
}

TEST_F(StoreFixture, AFolderThatCannotHoldTheFileGivesAnError) {
    // On Linux nobody, not even root, can make a folder under /proc, so the open fails whichever
    // user runs the test.
    auto opened = GamesStore::Open("/proc/no-such-folder/games.sqlite", [] { return 0.0; });
    ASSERT_FALSE(opened.Ok());
    EXPECT_NE(opened.Error().find("could not be opened"), std::string::npos);
}

}  // namespace
