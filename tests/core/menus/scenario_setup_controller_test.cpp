/*
 * Walks a setup controller through the sequence a menu needs: show an arena, begin a catalog
 * request, hand back its answer, then begin and answer a scenario request. The value a begin call
 * returns goes back in with the answer, and the true or false that comes out tells whether the
 * answer was of use. Play permission is read per game type and arena between the steps, so the
 * effect of each step on it shows.
 */
#include "core/menus/scenario_setup_controller.h"

#include <gtest/gtest.h>

namespace {

namespace core = varnholt::kestrane::core;
using core::GameTypeId;
using core::ScenarioSetupController;

core::CatalogDefinition Catalog(std::initializer_list<const char*> files) {
    core::CatalogDefinition catalog;
    for (const char* file : files)
        catalog.AddScenarioFile(file);
    return catalog;
}

TEST(ScenarioSetupController, PagesWithinTheCatalogAndPlaysOnlyTheLoadedScenarioOfThatArena) {
    ScenarioSetupController setup;
    setup.ShowArena(0);
    EXPECT_FALSE(setup.CanPlay(GameTypeId::Scenario, 0));
    EXPECT_FALSE(setup.NextScenario()) << "no catalog yet";
    EXPECT_FALSE(setup.BeginScenario());

    // The list order is the page order: index 0 is ambush.json and index 1 is last_stand.json.
    // Paging back therefore fails at once, and paging forward works exactly once.
    ASSERT_TRUE(setup.CatalogLoaded(setup.BeginCatalog(), Catalog({"ambush.json", "last_stand.json"})));
    EXPECT_FALSE(setup.PreviousScenario()) << "on the first";
    auto first = setup.BeginScenario();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->fileName, "ambush.json");
    EXPECT_FALSE(setup.CanPlay(GameTypeId::Scenario, 0)) << "still downloading";
    ASSERT_TRUE(setup.ScenarioLoaded(*first));
    EXPECT_TRUE(setup.CanPlay(GameTypeId::Scenario, 0));
    EXPECT_FALSE(setup.CanPlay(GameTypeId::Scenario, 1)) << "another arena";
    EXPECT_FALSE(setup.CanPlay(GameTypeId::Match, 0));

    ASSERT_TRUE(setup.NextScenario());
    EXPECT_FALSE(setup.CanPlay(GameTypeId::Scenario, 0)) << "the shown one is not loaded";
    EXPECT_FALSE(setup.NextScenario()) << "on the last";
    EXPECT_EQ(setup.GetScenarioIndex(), 1u);
    auto second = setup.BeginScenario();
    EXPECT_EQ(second->fileName, "last_stand.json");
    // The request for index 0 is answered again after paging to index 1 and beginning a second
    // request. Refusing it must not use up the second request, whose own answer is still accepted
    // on the next line.
    EXPECT_FALSE(setup.ScenarioLoaded(*first)) << "a stale answer";
    EXPECT_TRUE(setup.ScenarioLoaded(*second));
    EXPECT_TRUE(setup.CanPlay(GameTypeId::Scenario, 0));
}

TEST(ScenarioSetupController, AnswersForAnArenaLeftBehindAreDropped) {
    ScenarioSetupController setup;
    setup.ShowArena(0);
    const auto catalogForArena0 = setup.BeginCatalog();
    setup.ShowArena(1);
    EXPECT_FALSE(setup.CatalogLoaded(catalogForArena0, Catalog({"ambush.json"})));
    EXPECT_FALSE(setup.GetCatalog());

    ASSERT_TRUE(setup.CatalogLoaded(setup.BeginCatalog(), Catalog({"ambush.json"})));
    const auto request = setup.BeginScenario();
    setup.ShowArena(0);
    // The request was begun under arena 1, so after the switch its answer is refused and neither
    // arena becomes playable.
    EXPECT_FALSE(setup.ScenarioLoaded(*request));
    EXPECT_FALSE(setup.CanPlay(GameTypeId::Scenario, 0));
    EXPECT_FALSE(setup.CanPlay(GameTypeId::Scenario, 1));

    // A loaded scenario goes with its arena, even when the player comes back.
    setup.ShowArena(1);
    EXPECT_FALSE(setup.CanPlay(GameTypeId::Scenario, 1));
}

TEST(ScenarioSetupController, AnEmptyCatalogShowsNothingAndTheEditorNeedsNoScenario) {
    ScenarioSetupController setup;
    setup.ShowArena(2);
    // False here does not mean dropped: the empty catalog is kept, so GetCatalog is set, unlike
    // after the late answer in the test above.
    EXPECT_FALSE(setup.CatalogLoaded(setup.BeginCatalog(), Catalog({})));
    EXPECT_TRUE(setup.GetCatalog());
    EXPECT_FALSE(setup.BeginScenario());
    EXPECT_FALSE(setup.NextScenario());
    EXPECT_FALSE(setup.CanPlay(GameTypeId::Scenario, 2));
    EXPECT_TRUE(setup.CanPlay(GameTypeId::ScenarioEditor, 2));
}

}  // namespace
