// The set-up screens' shared rules: which arena is shown and how it is swapped, the
// mission lock by game type, the option pages and Play.

#include "core/menus/arena_setup_gui_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "camera/i_camera_orbit_zoom_pan_helper.h"
#include "core/arenas/i_arena_helper.h"
#include "core/arenas/i_arena_loader_helper.h"
#include "core/kestrane_exception.h"
#include "core/menus/i_arena_setup_gui_helper.h"
#include "support/battle_fakes.h"
#include "support/game_config_stub.h"

namespace {

namespace core = varnholt::kestrane::core;
using ::testing::_;
using ::testing::NiceMock;
using ::testing::Return;
using Calls = std::vector<std::string>;

// Ignores order and repeats; tests that care about the sequence compare the whole list instead.
bool Has(const Calls& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// Writes pause and resume to the shared log under its owner's name, so a test can tell which
// arena's camera was held. Camera movement leaves no entry.
class FakeOrbit : public base::Trackable, public varnholt::core::ICameraOrbitZoomPanHelper {
public:
    explicit FakeOrbit(Calls& calls, std::string name) : calls_(calls), name_(std::move(name)) {}
    void Pause() override { calls_.push_back(name_ + " orbit paused"); }
    void UnPause() override { calls_.push_back(name_ + " orbit resumed"); }
    void UpdateCameraPositionRotation() override {}
    void DoZoom(float) override {}
    void ZoomUpdate(float) override {}
    void DoPan(const std::array<float, 3>&, float, float) override {}
    void DoOrbit(float, float) override {}
    void SetCameraTargetDirection(const std::array<float, 3>&) override {}

private:
    Calls& calls_;
    std::string name_;
};

// An arena that does nothing but log its life cycle. It shares one log with its orbit helper, so
// the order of calls across both can be checked.
class FakeArena : public base::Trackable, public core::IArenaHelper {
public:
    FakeArena(Calls& calls, int index) : calls_(calls), index_(index), orbit_(calls, Name()) {}
    std::string Name() const { return "arena " + std::to_string(index_); }
    int GetArenaIndex() override { return index_; }
    float GetArenaSize() override { return 200; }
    std::string GetName() override { return Name(); }
    void Enable(base::Ref<core::IArenaSetupGUIHelper>) override { calls_.push_back(Name() + " enabled"); }
    void Disable() override { calls_.push_back(Name() + " disabled"); }
    base::Ref<varnholt::core::ICameraCircleHelper> GetCameraCircleHelper() override { return nullptr; }
    void StartPreviewCameraAnimation() override { calls_.push_back(Name() + " circling"); }
    void StopPreviewCameraAnimation() override { calls_.push_back(Name() + " circle stopped"); }
    base::Ref<varnholt::core::ICameraOrbitZoomPanHelper> GetCameraOrbitZoomPanHelper() override {
        return orbit_;
    }
    // Only logs: the object stays alive under its unique_ptr, so references held elsewhere remain
    // valid after the call.
    void Destroy() override { calls_.push_back(Name() + " destroyed"); }

private:
    Calls& calls_;
    int index_;
    // Must stay declared after index_: the constructor names it through Name(), which reads
    // index_, and members are initialised in declaration order.
    FakeOrbit orbit_;
};

// A loader whose loads end only when a test calls Finish, which makes the state during a load and
// overlapping loads observable.
class FakeLoader : public base::Trackable, public core::IArenaLoaderHelper {
public:
    explicit FakeLoader(Calls& calls) : calls_(calls) {}
    void Destroy() override { calls_.push_back("loader destroyed"); }
    int GetArenaCount() override { return static_cast<int>(arenas.size()); }
    float GetProgress() override { return 0.5f; }
    // Never calls complete from here; the request waits in pending, so the caller always sees its
    // own call return first.
    void LoadSceneAsync(int index, std::function<void(base::Ref<core::IArenaHelper>)> complete) override {
        calls_.push_back("loading arena scene " + std::to_string(index));
        pending.push_back({index, std::move(complete)});
    }
    base::Ref<core::IArenaHelper> GetCurrentArena() override { return current; }

    /// Finishes the oldest load, with its arena or, when `fail`, with none.
    void Finish(bool fail = false) {
        // Needs at least one pending load, since front() on an empty vector is undefined. The
        // entry is moved out and erased before the callback runs, so the callback can start
        // another load without disturbing it.
        auto [index, complete] = std::move(pending.front());
        pending.erase(pending.begin());
        // Set before the callback, so GetCurrentArena already agrees with the arena passed to it,
        // null included.
        current = fail ? nullptr : base::Ref<core::IArenaHelper>(*arenas[static_cast<std::size_t>(index)]);
        complete(current);
    }

    std::vector<std::unique_ptr<FakeArena>> arenas;
    std::vector<std::pair<int, std::function<void(base::Ref<core::IArenaHelper>)>>> pending;
    // Null until the first Finish, and unchanged while a later load is still pending.
    base::Ref<core::IArenaHelper> current;

private:
    Calls& calls_;
};

// Stands in for the map scene: a load only notes the name, and a test ends it by raising complete.
class FakePreview : public base::Trackable, public core::IArenaPreviewGUIHelper {
public:
    void LoadArenaPreview(const std::string& name) override { loading = name; }
    void Destroy() override {}
    float GetLoadProgress() override { return 0; }
    base::Ref<core::IArenaLoaderHelper> GetArenaLoaderHelper() override { return loader; }
    void AddArenaLoadCompleteHandler(const base::Trackable& owner, std::function<void()> handler) override {
        complete.Add(owner, std::move(handler));
    }
    // Drops the handlers whichever owner is passed, which is enough for the single controller a
    // test attaches.
    void RemoveArenaLoadCompleteHandler(const base::Trackable&) override { complete.Clear(); }

    core::ArenaLoadCompleteHandler complete;
    // Decides how arenas reach the controller: when null they come from the screen's collection,
    // otherwise they are loaded one at a time.
    base::Ref<core::IArenaLoaderHelper> loader;
    std::string loading;
};

// The screen's side: every call is recorded by name; the collection and the page count
// are what a test sets.
class FakeScreen : public base::Trackable, public core::IArenaSetupGUIHelper {
public:
    explicit FakeScreen(Calls& calls) : calls_(calls) {}
    std::vector<base::Ref<core::IArenaHelper>> GetArenaCollection() override { return collection; }
    // The controller gets its configuration through SetGameConfigHelper in these tests, not from
    // the screen.
    base::Ref<core::IGameConfigHelper> GetGameConfig() override { return nullptr; }
    void ActivateMissionLock() override { Log("lock shown"); }
    void DeactivateMissionLock() override { Log("lock hidden"); }
    void UpdateGameOptionContainers(int page) override { Log("page " + std::to_string(page)); }
    int GetGameOptionContainerCount() override { return pages; }
    void ShowNextButton() override { Log("next shown"); }
    void HideNextButton() override { Log("next hidden"); }
    void ShowPlayButton() override { Log("play shown"); }
    void HidePlayButton() override { Log("play hidden"); }
    void ShowBackButton() override { Log("back shown"); }
    void HideBackButton() override { Log("back hidden"); }
    void DisablepPreviousArenaButton() override { Log("previous off"); }
    void EnablePreviousArenaButton() override { Log("previous on"); }
    void DisablepNextArenaButton() override { Log("next arena off"); }
    void EnableNextArenaButton() override { Log("next arena on"); }
    void BuildGame() override { Log("build"); }
    void HandleArenaLoaded() override { Log("arena loaded"); }
    // Dereferences the arena, as EnableArenaPreview does, so neither may be reached with the null
    // arena of a failed load.
    void UpdateArenaView(base::Ref<core::IArenaHelper> arena) override { Log("view " + arena->GetName()); }
    // Leaves no entry, like EnablePreview and SetArenaIndex, so the exact call lists below say
    // nothing about these three.
    void DisableArenaPreview(base::Ref<core::IArenaHelper>) override {}
    void EnableArenaPreview(base::Ref<core::IArenaHelper> arena) override {
        Log("preview " + arena->GetName());
    }
    void EnablePreview() override {}
    void EnableLoadProgressImage() override { Log("progress shown"); }
    void DisableLoadProgressImage() override { Log("progress hidden"); }
    void HideMapInfo() override { Log("name hidden"); }
    void ShowMapInfo() override { Log("name shown"); }
    void SetArenaIndex(int) override {}
    base::Ref<core::IArenaHelper> GetCurrentArena() override { return nullptr; }

    std::vector<base::Ref<core::IArenaHelper>> collection;
    int pages = 0;

private:
    void Log(const std::string& call) { calls_.push_back(call); }
    Calls& calls_;
};

class Config : public game_config_stub::GameConfigStub<> {
public:
    int GetCampaignId() override { return campaign; }
    int GetMissionId() override { return mission; }
    void SetMissionId(int id) override { mission = id; }
    int campaign = 2;
    // Starts at a value that no arena index has, so finding 0 here later proves that the
    // controller stored it.
    int mission = -1;
};

// Wires one controller to the fakes but loads nothing; a test picks the map with or without a
// loader, or calls the controller directly.
class ArenaSetupTest : public testing::Test {
protected:
    ArenaSetupTest() {
        for (int i = 0; i < 3; ++i)
            arenas.push_back(std::make_unique<FakeArena>(calls, i));
        controller.SetArenaSetupGUIHelper(screen);
        controller.SetGameConfigHelper(config);
        controller.SetUserDataHelper(userData);
        // The fixture never calls Init, so handing over the preview is what connects the
        // controller to the load-complete handler raised below.
        controller.SetArenaPreviewGUIHelper(preview);
        // Missions up to and including unlockedUpTo are open, for any campaign and map type. The
        // lambda reads the member through this, so a test can change the limit midway.
        ON_CALL(userData, MissionIsUnlocked(_, _, _))
            .WillByDefault([this](int, int mission, core::MapTypeId) { return mission <= unlockedUpTo; });
    }

    /// The map scene has loaded with every arena in it (no loader).
    void LoadMapWithCollection(core::GameTypeId type) {
        // Set before Raise, because the controller applies the rules of the game type while it
        // handles the finished load.
        config.gameType = type;
        for (auto& arena : arenas)
            screen.collection.emplace_back(*arena);
        preview.complete.Raise();
    }
    /// The map scene has loaded with a loader over the same three arenas.
    void LoadMapWithLoader(core::GameTypeId type) {
        config.gameType = type;
        // Leaves the fixture's own arenas empty; from here on the loader owns them.
        loader.arenas = std::move(arenas);
        preview.loader = loader;
        preview.complete.Raise();
    }

    // Declared before the fakes because they hold references to it; members are destroyed in
    // reverse order, so the log outlives them.
    Calls calls;
    std::vector<std::unique_ptr<FakeArena>> arenas;
    FakeScreen screen{calls};
    FakeLoader loader{calls};
    FakePreview preview;
    Config config;
    NiceMock<battle_fakes::MockUserData<base::Trackable>> userData;
    int unlockedUpTo = 0;
    // Declared last and so destroyed first, while the helpers it was given still exist.
    core::ArenaSetupGUIController controller;
};

TEST_F(ArenaSetupTest, AMapWithoutLoaderShowsItsArenasInTurnAndStopsAtEitherEnd) {
    LoadMapWithCollection(core::GameTypeId::Campaign);
    // The whole sequence is compared: the arena is enabled and its orbit paused before the preview
    // camera circles, and the screen hears of the loaded arena last.
    EXPECT_EQ(calls, (Calls{"arena 0 enabled", "preview arena 0", "arena 0 orbit paused", "arena 0 circling",
                            "view arena 0", "lock hidden", "arena loaded"}));
    EXPECT_EQ(config.mission, 0);
    EXPECT_EQ(controller.GetArenaCount(), 3);

    // Arena 0 is the first, so the index stays at 0 and does not wrap round to 2.
    controller.HandlePreviousArenaButtonClick();
    EXPECT_EQ(controller.GetCurrentArenaIndex(), 0);

    calls.clear();
    controller.HandleNextArenaButtonClick();
    controller.HandleNextArenaButtonClick();
    EXPECT_EQ(controller.GetCurrentArenaIndex(), 2);
    EXPECT_TRUE(Has(calls, "arena 0 disabled"));
    // Undoes the pause made when arena 0 was shown, so an arena that leaves the screen has its
    // orbit control back.
    EXPECT_TRUE(Has(calls, "arena 0 orbit resumed"));
    EXPECT_TRUE(Has(calls, "arena 1 disabled"));
    EXPECT_EQ(controller.GetCurrentArena()->GetArenaIndex(), 2);
    EXPECT_EQ(config.mission, 2);

    calls.clear();
    // At the last arena a click is dropped entirely: the index stays and not one call is logged.
    controller.HandleNextArenaButtonClick();
    EXPECT_EQ(controller.GetCurrentArenaIndex(), 2);
    EXPECT_TRUE(calls.empty());
}

TEST_F(ArenaSetupTest, TheMissionLockFollowsTheGameType) {
    struct Case {
        core::GameTypeId type;
        int arena;
        int unlockedUpTo;
        bool locked;
    };
    // A match or scenario arena needs the mission one above its index: arena 2 is still locked at
    // limit 2 and opens at 3. A tutorial arena needs only its own index, so arena 1 opens at 1.
    const Case cases[] = {
        {core::GameTypeId::Campaign, 2, 0, false},  // a campaign never shows the lock
        {core::GameTypeId::Match, 0, 0, true},      // arena 0 of a match needs mission 1
        {core::GameTypeId::Match, 0, 1, false},    {core::GameTypeId::Match, 2, 2, true},
        {core::GameTypeId::Match, 2, 3, false},    {core::GameTypeId::Scenario, 1, 2, false},
        {core::GameTypeId::Tutorial, 1, 0, true},  // the tutorial's own progress
        {core::GameTypeId::Tutorial, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(core::GameTypeIdName(c.type) + " arena " + std::to_string(c.arena));
        // Each row has its own log, arenas, screen and controller, so a lock entry from an earlier
        // row cannot satisfy this one. Only config and userData are shared, and both are set again
        // below.
        Calls seen;
        std::vector<std::unique_ptr<FakeArena>> own;
        FakeScreen gui{seen};
        for (int i = 0; i < 3; ++i) {
            own.push_back(std::make_unique<FakeArena>(seen, i));
            gui.collection.emplace_back(*own.back());
        }
        config.gameType = c.type;
        unlockedUpTo = c.unlockedUpTo;
        core::ArenaSetupGUIController setup;
        setup.SetArenaSetupGUIHelper(gui);
        setup.SetGameConfigHelper(config);
        setup.SetUserDataHelper(userData);
        setup.SetArenaIndex(c.arena);
        EXPECT_EQ(Has(seen, "lock shown"), c.locked);
        // Together with the check above, this requires exactly one of the two lock calls.
        EXPECT_NE(Has(seen, "lock hidden"), c.locked);
        // A campaign hides the lock yet still validates: in the first row arena 2 exceeds limit 0,
        // so no lock is shown but ValidateArena returns false. For the other types the two answers
        // match.
        EXPECT_EQ(setup.ValidateArena(),
                  c.type == core::GameTypeId::Campaign ? c.arena <= c.unlockedUpTo : !c.locked);
    }
}

TEST_F(ArenaSetupTest, AGameTypeWithoutAnUnlockRuleOrAnArenaOutsideTheMapIsAnError) {
    config.gameType = core::GameTypeId::ScenarioEditor;
    // EXPECT_THROW checks only the type, so the inner handler compares the message and then
    // rethrows to let the outer check see the exception.
    EXPECT_THROW(
        {
            try {
                controller.GetValidateArenaIndex();
            } catch (const core::KestraneException& e) {
                EXPECT_STREQ(e.what(), "Invalid Game Type on Game Config Helper: ScenarioEditor");
                throw;
            }
        },
        core::KestraneException);

    config.gameType = core::GameTypeId::Campaign;
    for (auto& arena : arenas)
        screen.collection.emplace_back(*arena);
    try {
        controller.SetArenaIndex(5);
        // Reached only if SetArenaIndex returns normally; without it a missing exception would
        // pass unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const core::KestraneException& e) {
        EXPECT_STREQ(e.what(), "Arena not found for arenaIndex: 5 | Arena count: 3");
    }
}

TEST_F(ArenaSetupTest, ALoaderSwapsArenasWithTheButtonsOffWhileALoadRuns) {
    LoadMapWithLoader(core::GameTypeId::Campaign);
    // Both arena buttons go off before the load is requested, so no click can start another while
    // it runs. With no arena on show yet, there is no progress entry.
    EXPECT_EQ(calls, (Calls{"previous off", "next arena off", "lock hidden", "name hidden",
                            "loading arena scene 0"}));
    loader.Finish();
    EXPECT_TRUE(Has(calls, "arena loaded"));
    EXPECT_TRUE(Has(calls, "arena 0 enabled"));
    EXPECT_EQ(calls.back(), "name shown");
    // Arena 0 has nothing before it, so the end of the load must not switch the previous button
    // back on.
    EXPECT_FALSE(Has(calls, "previous on"));

    calls.clear();
    controller.HandleNextArenaButtonClick();
    // An arena was on show: the progress comes back over it.
    EXPECT_EQ(calls.front(), "progress shown");
    loader.Finish();
    // Arena 1 has a neighbour on that side, so the button returns once the load ends.
    EXPECT_TRUE(Has(calls, "previous on"));
    EXPECT_EQ(controller.GetCurrentArena()->GetArenaIndex(), 1);
    EXPECT_EQ(config.mission, 1);
}

TEST_F(ArenaSetupTest, AnOvertakenOrFailedArenaLoadLeavesTheScreenUsable) {
    LoadMapWithLoader(core::GameTypeId::Campaign);
    controller.SetArenaIndex(1);  // a second load before the first has ended
    // Ends the load of arena 0, which is the older one. The controller now wants arena 1, so the
    // late result must be ignored instead of shown.
    loader.Finish();
    EXPECT_FALSE(Has(calls, "arena 0 enabled"));
    loader.Finish();
    EXPECT_TRUE(Has(calls, "arena 1 enabled"));

    calls.clear();
    controller.HandleNextArenaButtonClick();
    loader.Finish(/*fail=*/true);
    // The index moves on to 2 even though no arena arrived; it is not rolled back to 1.
    EXPECT_EQ(controller.GetCurrentArenaIndex(), 2);
    EXPECT_FALSE(Has(calls, "arena loaded"));
    EXPECT_TRUE(Has(calls, "progress hidden"));
    // Without the button the player would be stuck on an arena that failed to load.
    EXPECT_TRUE(Has(calls, "previous on"));
}

TEST_F(ArenaSetupTest, OptionPagesWalkForwardToPlayAndBackToTheFirst) {
    screen.pages = 3;
    // Keeps the arena unlocked, since a locked one would hide Next and change the lists below.
    unlockedUpTo = 5;
    config.gameType = core::GameTypeId::Match;
    controller.NextGUIOption();
    EXPECT_EQ(calls, (Calls{"page 1", "next shown", "play hidden", "back shown"}));
    calls.clear();
    controller.NextGUIOption();
    // Page 2 is the last of three (0 to 2), so Play takes the place of Next.
    EXPECT_EQ(calls, (Calls{"page 2", "next hidden", "play shown", "back shown"}));

    calls.clear();
    controller.PreviousGUIOption();
    controller.PreviousGUIOption();
    // Two steps back, from page 2 to 1 and then to 0; Back disappears only on reaching the first
    // page.
    EXPECT_EQ(calls, (Calls{"play hidden", "next shown", "page 1", "play hidden", "next shown", "page 0",
                            "back hidden"}));
    calls.clear();
    controller.PreviousGUIOption();
    // Already on page 0: the page is not redrawn and the index does not go below 0.
    EXPECT_EQ(calls, (Calls{"back hidden"}));
    EXPECT_EQ(controller.GUIOptionIndex(), 0);

    // Online the last page shows Back alone; a locked arena shows no Next.
    config.gameType = core::GameTypeId::Multiplayer;
    unlockedUpTo = 0;
    calls.clear();
    controller.NextGUIOption();
    // Compared with the match above, "next shown" is absent because the arena is locked, but the
    // page itself still advances.
    EXPECT_EQ(calls, (Calls{"page 1", "play hidden", "back shown"}));
    calls.clear();
    controller.NextGUIOption();
    EXPECT_EQ(calls, (Calls{"page 2", "next hidden", "back shown"}));
}

TEST_F(ArenaSetupTest, PlayKeepsOnlyTheChosenArenaAndBuilds) {
    LoadMapWithCollection(core::GameTypeId::Campaign);
    controller.HandleNextArenaButtonClick();
    calls.clear();
    controller.HandlePlayButtonClick();
    // Order matters here: the preview camera of the chosen arena stops first, the two others are
    // destroyed, and the game is built only after that.
    EXPECT_EQ(calls, (Calls{"arena 1 circle stopped", "arena 0 destroyed", "arena 2 destroyed", "build"}));
}

TEST_F(ArenaSetupTest, PlayLetsGoOfTheLoader) {
    LoadMapWithLoader(core::GameTypeId::Campaign);
    loader.Finish();
    calls.clear();
    controller.HandlePlayButtonClick();
    // With a loader the arenas are not destroyed one by one; the loader is released as a whole
    // before the build.
    EXPECT_EQ(calls, (Calls{"arena 0 circle stopped", "loader destroyed", "build"}));
}

TEST(ArenaPreviewTest, LoadsTheConfiguredMapScene) {
    FakePreview preview;
    class MapConfig : public game_config_stub::GameConfigStub<> {
    public:
        std::string GetMapSceneName() override { return "arena_forest"; }
    } config;
    core::ArenaPreviewGUIController controller;
    controller.SetArenaGUIHelper(preview);
    controller.SetGameConfigHelper(config);
    // Init is what requests the load; the fake only stores the name, so the scene name can be read
    // back at once.
    controller.Init();
    EXPECT_EQ(preview.loading, "arena_forest");
}

}  // namespace
