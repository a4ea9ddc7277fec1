// The deploy button's rules against fakes: when it may be pressed, and the drag that
// ends in a deployment, nothing, or (when its turn completes under it) a dropped drag.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "camera/i_camera_helper.h"
#include "core/input/i_player_camera_input_helper.h"
#include "core/input/i_pointer_3d_helper.h"
#include "core/kestrane_exception.h"
#include "core/resources/i_resource_cost_helper.h"
#include "core/views/deploy_unit_button_controller.h"
#include "core/views/i_deploy_unit_button_helper.h"
#include "support/battle_fakes.h"
#include "support/game_config_stub.h"
#include "support/profile_fakes.h"

namespace {

namespace core = varnholt::kestrane::core;
namespace camera = varnholt::core;
using core::PlayerInputModeId;
using core::PlayerTypeId;
using core::Vector3;
using testing::NiceMock;
using testing::Return;

using Cost = profile_fakes::CostStub;

// Stands in for the 3D pointer that follows a drag. It keeps just its visibility and last
// position, so a test reads the state of the drag from it after each frame.
class Pointer : public base::Trackable, public core::IPointer3DHelper {
public:
    bool shown = false;
    Vector3 position{};
    void Hide() override { shown = false; }
    void Show() override { shown = true; }
    void SetPosition(const Vector3& p) override { position = p; }
    Vector3 GetPosition() override { return position; }
    void SetScale(const Vector3&) override {}
    void Destroy() override {}
};

/// The screen: x below 100 is off the map, the map point is (x, 0, y), and the own
/// team's deploy area lies at x from 200 to 300.
class Button : public base::Trackable, public core::IDeployUnitButtonHelper {
public:
    // Starts true on purpose: when the first test finds the button grey right after SetUp, that
    // can come from nothing but a Deactivate call.
    bool interactable = true;
    bool maxShown = false;
    bool invalidShown = false;
    // Cleared by the test without a pointer; ShowPointer3D then returns null before it touches the
    // pointer, so its shown flag stays false as well.
    bool withPointer = true;
    Pointer pointer;
    // Points at cost stubs that must outlive their use here. SetUp fills it with oil and
    // provisions, and one test swaps in a resource the team does not have.
    std::optional<std::vector<base::Ref<core::IResourceCostHelper>>> costs;
    // One recorded DeployUnit call. Keeping a list of these lets a test tell one deployment from
    // two as well as from none.
    struct Deployment {
        int team;
        Vector3 at;
        std::string name;
    };
    std::vector<Deployment> deployed;
    // The one team whose id opens the deploy area. With 1 here and team 0 asking, x = 250 lies
    // inside the strip and is still refused.
    int areaOwner = 0;

    base::Ref<core::IUnitHelper> GetUnitTemplate() override { return &unitTemplate; }
    int GetUnitCountDeploymentMax() override { return 12; }
    void HandleUnitCountMax(bool value) override { maxShown = value; }
    std::string GetUnitName() override { return "Rifleman"; }
    std::string GetTemplateName() override { return "Rifleman"; }
    void DeployUnit(base::Ref<core::ITeamHelper> team, base::Ref<core::IUnitHelper>, const Vector3& at,
                    const std::string& name) override {
        // A null team is recorded as -1 instead of being dereferenced, so a deployment without a
        // team fails on the id check rather than crashing the test.
        deployed.push_back({team ? team->GetTeamId() : -1, at, name});
    }
    std::optional<std::vector<base::Ref<core::IResourceCostHelper>>> GetUnitResourceCosts() override {
        return costs;
    }
    base::Ref<core::IPointer3DHelper> ShowPointer3D() override {
        if (!withPointer)
            return nullptr;
        pointer.Show();
        return &pointer;
    }
    void HidePointer3D() override { pointer.Hide(); }
    std::optional<Vector3> IsPressedOverMap(const Vector3& press) override {
        // The edge belongs to the map: 99 gives no point, 100 does. A press at (260, 70) comes
        // back as (260, 0, 70), since the screen's y becomes the map's z.
        if (press[0] < 100)
            return std::nullopt;
        return Vector3{press[0], 0, press[1]};
    }
    bool IsPressedOverDeployArea(const Vector3& map, int teamId) override {
        // Half open: 200 is inside and 300 is outside. The z coordinate plays no part, so tests
        // may pick any y for a press.
        return map[0] >= 200 && map[0] < 300 && teamId == areaOwner;
    }
    void ShowInvalidDeploymentView(const Vector3&) override { invalidShown = true; }
    void HideInvalidDeploymentView() override { invalidShown = false; }
    void Activate() override { interactable = true; }
    void Deactivate() override { interactable = false; }

    battle_fakes::UnitStub<base::Trackable> unitTemplate;
};

// Tells whether the camera's own gestures are on. It starts on, so a false during a drag proves
// that DisablePlayerInput was called.
class Gestures : public base::Trackable, public core::IPlayerCameraInputHelper {
public:
    bool on = true;
    void EnablePlayerInput() override { on = true; }
    void DisablePlayerInput() override { on = false; }
    void Freeze() override {}
    void Unfreeze() override {}
};

class Camera : public base::Trackable, public camera::ICameraHelper {
public:
    Gestures gestures;
    base::Ref<core::IPlayerCameraInputHelper> GetCameraInputHelper() override { return &gestures; }
    std::array<float, 3> GetPosition() override { return {}; }
    void Reset() override {}
    camera::CameraHelperEventHandler& OnResetComplete() override { return reset; }
    bool IsCombatMode() override { return false; }
    camera::CameraHelperEventHandler reset;
};

// Adds a frozen flag to the shared stub, whose changed event the tests raise to open and cancel
// orders. The flag does not count: one Unfreeze undoes any number of Freeze calls.
class Input : public profile_fakes::PlayerInputStub<> {
public:
    bool frozen = false;
    void Freeze() override { frozen = true; }
    void Unfreeze() override { frozen = false; }
};

struct DeployButton : testing::Test {
    Button button;
    Camera cam;
    Input input;
    game_config_stub::GameConfigStub<> config;
    NiceMock<battle_fakes::MockTurnControllerHelper> turns;
    NiceMock<battle_fakes::MockTeamsHelper> teams;
    NiceMock<battle_fakes::MockTeam> human, ai;
    profile_fakes::ResourceStub oil{"oil", 10}, provisions{"provisions", 10};
    Cost oilCost{"oil", 2}, provisionsCost{"provisions", 4};
    std::vector<std::unique_ptr<battle_fakes::UnitStub<base::Trackable>>> units;
    NiceMock<battle_fakes::MockBase> base0, base1;
    // Is -1 until the first BeginTurn, which is how the editor test runs a drop with no turn
    // active.
    int activeTeamId = -1;
    // Declared last so that it is destroyed first, while the fakes it was given still exist. Add
    // new fakes above it.
    core::DeployUnitButtonController controller;

    void SetUp() override {
        human.Behave(0, PlayerTypeId::Human);
        ai.Behave(1, PlayerTypeId::AI);
        // Both teams hand out the same two stubs, so a change to oil.value changes the stock of
        // the human and the AI team alike.
        for (auto* team : {&human, &ai})
            ON_CALL(*team, GetResourcesAll())
                .WillByDefault(Return(std::vector<base::Ref<core::IResourceHelper>>{&oil, &provisions}));
        ON_CALL(teams, GetTeam(0)).WillByDefault(Return(&human));
        ON_CALL(teams, GetTeam(1)).WillByDefault(Return(&ai));
        ON_CALL(teams, GetPlayerTeam()).WillByDefault(Return(&human));
        // Ignores the team id and builds the list anew on each call, so a later SetUnits is seen
        // without setting the expectation again.
        ON_CALL(teams, GetTeamUnits(testing::_)).WillByDefault([this](int) {
            std::vector<base::Ref<core::IUnitHelper>> all;
            for (auto& unit : units)
                all.emplace_back(unit.get());
            return all;
        });
        // ReturnPointee reads the variable at each call; a plain Return would keep answering -1
        // for the whole test.
        ON_CALL(turns, GetActiveTeamId()).WillByDefault(testing::ReturnPointee(&activeTeamId));
        ON_CALL(turns, GetBasesAll())
            .WillByDefault(Return(std::vector<base::Ref<core::ITeamBaseHelper>>{&base0, &base1}));
        button.costs = std::vector<base::Ref<core::IResourceCostHelper>>{&oilCost, &provisionsCost};
        // One unit leaves room under the cap, so by default nothing but the turn keeps the button
        // grey.
        SetUnits(1);
        // The config goes in before the button. Initialise is not called here, yet the first test
        // expects a grey button, so one of these setters has to see to that.
        controller.SetGameConfigHelper(&config);
        controller.SetDeployUnitButtonHelper(&button);
        controller.SetPlayerInputHelper(&input);
        controller.SetTurnControllerHelper(&turns);
        controller.SetTeamsHelper(&teams);
    }
    void SetUnits(int count) {
        // Destroys the old stubs, so a raw pointer taken from units before this call must not be
        // used after it.
        units.clear();
        for (int i = 0; i < count; ++i)
            units.push_back(std::make_unique<battle_fakes::UnitStub<base::Trackable>>());
    }
    void BeginTurn(int team) {
        // Set before the event goes out, so that a handler asking the turn controller for the
        // active team gets the new one.
        activeTeamId = team;
        turns.turnBegin.Raise(core::TurnEventArgs{team});
    }
    // Leaves activeTeamId as it is: until the next BeginTurn the turn controller still names the
    // team whose turn is over.
    void CompleteTurn() { turns.turnComplete.Raise(core::TurnEventArgs{activeTeamId}); }
    // Plays one update of the controller. A drag is a run of pressed frames, and the first
    // unpressed one is the drop.
    void Frame(bool pressed, float x, float y = 50) { controller.Update(pressed, {x, y, 0}, &cam); }
};

TEST_F(DeployButton, IsGreyedOutUntilAHumanTurnBeginsThatCanPayAndHasRoom) {
    EXPECT_FALSE(button.interactable) << "outside the editor a new button starts greyed out";
    BeginTurn(0);
    EXPECT_TRUE(button.interactable);
    EXPECT_FALSE(button.maxShown);
    CompleteTurn();
    EXPECT_FALSE(button.interactable);
}

TEST_F(DeployButton, ShowsWhyItCannotBePressed) {
    struct Case {
        const char* what;
        int oil, provisions, units;
        bool allowed;
        bool interactable, max;
    };
    for (const Case c : {
             // Holds exactly the price, 2 oil and 4 provisions, so having just enough must count
             // as being able to pay.
             Case{"can pay", 2, 4, 1, true, true, false},
             Case{"oil but not provisions", 10, 3, 1, true, false, false},
             Case{"six units on two bases: the cap", 10, 10, 6, true, false, true},
             Case{"five units", 10, 10, 5, true, true, false},
             Case{"a kind the game does not allow", 10, 10, 1, false, false, false},
         }) {
        // Stock, units and allowed kinds are all set before BeginTurn, because the turn's start is
        // what makes the controller look at them.
        oil.value = c.oil;
        provisions.value = c.provisions;
        SetUnits(c.units);
        // An empty set stands for no restriction, as the first four rows show; a set with just
        // Gunner shuts out the button's unit.
        config.allowed =
            c.allowed ? std::set<core::UnitType>{} : std::set<core::UnitType>{core::UnitType::Gunner};
        BeginTurn(0);
        EXPECT_EQ(button.interactable, c.interactable) << c.what;
        EXPECT_EQ(button.maxShown, c.max) << c.what;
        // Greys the button again between rows, so that a true in the next row has to come from
        // that row's own check.
        CompleteTurn();
    }
}

TEST_F(DeployButton, ADestroyedUnitMakesRoomAgainAtTheNextCheck) {
    SetUnits(6);
    BeginTurn(0);
    EXPECT_FALSE(button.interactable);
    // The list still holds six entries, so the count has to skip invalid units: 6 - 1 = 5, which
    // is under the cap.
    units[0]->valid = false;
    controller.HandleUnitDeployed();
    EXPECT_TRUE(button.interactable);
}

TEST_F(DeployButton, AnOpenOrderGreysItOutAndCancellingItLooksAgain) {
    BeginTurn(0);
    input.changed.Raise(PlayerInputModeId::Move);
    EXPECT_FALSE(button.interactable);
    input.changed.Raise(PlayerInputModeId::None);
    EXPECT_TRUE(button.interactable);
    controller.Freeze();
    EXPECT_FALSE(button.interactable);
    // A direct request to activate must not get past the freeze either.
    controller.TryActivate();
    EXPECT_FALSE(button.interactable) << "frozen";
    // Nothing else is raised after this, so Unfreeze itself must run the check again.
    controller.Unfreeze();
    EXPECT_TRUE(button.interactable);
}

TEST_F(DeployButton, AResourceTheTeamLacksIsAnError) {
    Cost fuel{"fuel", 1};
    // Replaced after SetUp, so the costs have to be read when the turn begins and not when the
    // button was handed over.
    button.costs = std::vector<base::Ref<core::IResourceCostHelper>>{&fuel};
    activeTeamId = 0;
    EXPECT_THROW(turns.turnBegin.Raise(core::TurnEventArgs{0}), core::KestraneException);
}

TEST_F(DeployButton, ADropOnTheOwnDeployAreaDeploysAtTheLastValidPoint) {
    BeginTurn(0);
    // The drag begins although the point is no place to deploy: the input is taken at once, and
    // the view for an invalid place stands in for the pointer.
    Frame(true, 150);  // over the map, outside the area
    EXPECT_TRUE(input.frozen);
    EXPECT_FALSE(cam.gestures.on);
    EXPECT_FALSE(button.pointer.shown);
    EXPECT_TRUE(button.invalidShown);
    Frame(true, 250);
    EXPECT_TRUE(button.pointer.shown);
    EXPECT_FALSE(button.invalidShown);
    // Moves on to a second valid point, so the test can tell the last one, (260, 0, 70), from the
    // first, (250, 0, 50).
    Frame(true, 260, 70);
    Frame(false, 40);  // let go off the map: the last pressed frame counts
    ASSERT_EQ(button.deployed.size(), 1u);
    EXPECT_EQ(button.deployed[0].team, 0);
    EXPECT_EQ(button.deployed[0].at, (Vector3{260, 0, 70}));
    EXPECT_EQ(button.deployed[0].name, "Rifleman");
    EXPECT_FALSE(button.pointer.shown);
    EXPECT_FALSE(input.frozen);
    EXPECT_TRUE(cam.gestures.on);
}

TEST_F(DeployButton, ADropAnywhereElseDeploysNothingAndGivesTheInputBack) {
    struct Case {
        const char* what;
        float x;
        int areaOwner;
    };
    for (const Case c : {Case{"off the map", 40, 0}, Case{"on the map outside the area", 150, 0},
                         Case{"on an enemy base's area", 250, 1}}) {
        button.areaOwner = c.areaOwner;
        BeginTurn(0);
        // In the first two rows the drag passes a valid point first, so a place remembered from
        // that frame would show up as a deployment.
        Frame(true, 250);
        Frame(true, c.x);
        Frame(false, c.x);
        EXPECT_TRUE(button.deployed.empty()) << c.what;
        EXPECT_FALSE(input.frozen) << c.what;
        EXPECT_TRUE(cam.gestures.on) << c.what;
        EXPECT_FALSE(button.invalidShown) << c.what;
        EXPECT_FALSE(button.pointer.shown) << c.what;
        CompleteTurn();
    }
}

TEST_F(DeployButton, DoesNothingInTheAITurn) {
    BeginTurn(1);
    Frame(true, 250);
    Frame(false, 250);
    EXPECT_TRUE(button.deployed.empty());
    EXPECT_FALSE(input.frozen);
    EXPECT_FALSE(button.interactable);
}

TEST_F(DeployButton, OnlineItServesOnlyTheLocalPlayersTurn) {
    config.gameType = core::GameTypeId::Multiplayer;
    human.Behave(0, PlayerTypeId::Human);
    // With both teams human, the player type cannot decide. What tells the two turns apart is
    // GetPlayerTeam, which names team 1 here.
    ai.Behave(1, PlayerTypeId::Human);  // the other player's team
    ON_CALL(teams, GetPlayerTeam()).WillByDefault(Return(&ai));
    BeginTurn(0);
    EXPECT_FALSE(button.interactable) << "another player's turn";
    Frame(true, 250);
    Frame(false, 250);
    EXPECT_TRUE(button.deployed.empty());
    EXPECT_FALSE(input.frozen);
    CompleteTurn();
    BeginTurn(1);
    EXPECT_TRUE(button.interactable) << "the local player's turn";
    // The area has to change hands too, or the drop at 250 would be refused for team 1.
    button.areaOwner = 1;
    Frame(true, 250);
    Frame(false, 250);
    ASSERT_EQ(button.deployed.size(), 1u);
    EXPECT_EQ(button.deployed[0].team, 1);
}

TEST_F(DeployButton, ADragThatOutlivesItsTurnIsDroppedAndDeploysNothingLater) {
    BeginTurn(0);
    Frame(true, 250);
    ASSERT_TRUE(button.pointer.shown);
    CompleteTurn();  // a timer or a peer ends the turn while the unit is held
    EXPECT_FALSE(button.pointer.shown);
    EXPECT_FALSE(input.frozen);
    EXPECT_TRUE(cam.gestures.on);
    // The button is still held down; being pressed is not enough to pick the dropped drag up
    // again.
    Frame(true, 260);
    EXPECT_FALSE(button.pointer.shown);
    BeginTurn(1);
    BeginTurn(0);  // still held into the team's next turn
    Frame(true, 260);
    // Letting go ends the old press without a deployment, and after that a new press counts.
    Frame(false, 260);
    EXPECT_TRUE(button.deployed.empty());
    EXPECT_FALSE(input.frozen);
    Frame(true, 250);  // a fresh press works again
    Frame(false, 250);
    EXPECT_EQ(button.deployed.size(), 1u);
}

TEST_F(DeployButton, InTheScenarioEditorIsLiveOutsideTurnsAndDropsAnywhere) {
    config.gameType = core::GameTypeId::ScenarioEditor;
    // SetUp has already greyed the button under the normal game type, so it is made live by hand
    // and handed over again under the editor type.
    button.interactable = true;  // as the scene made it
    controller.SetDeployUnitButtonHelper(&button);
    controller.Initialise();
    EXPECT_TRUE(button.interactable);
    // At 150 the point is on the map but outside the deploy area, where a normal game would show
    // the invalid view.
    Frame(true, 150);
    EXPECT_TRUE(button.pointer.shown);
    Frame(false, 150);
    ASSERT_EQ(button.deployed.size(), 1u);
    EXPECT_EQ(button.deployed[0].team, 0) << "team slot 0 after the build";
}

TEST_F(DeployButton, WithoutAPointerNothingIsDragged) {
    // Even on a valid spot in the player's own turn, a null from ShowPointer3D has to end in no
    // deployment and no crash.
    button.withPointer = false;
    BeginTurn(0);
    Frame(true, 250);
    Frame(false, 250);
    EXPECT_TRUE(button.deployed.empty());
}

}  // namespace
