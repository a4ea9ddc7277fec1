// The shipped kit screen ("powerup_select") over the shipped start-up scene, driven by
// the mouse on the simulated clock: which cards are unlocked, packing and unpacking the
// kit, the unlock panel, the slots' pictures, and the game that reads the kit.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../games/shipped_arena.h"
#include "core/game_config/player_type_id.h"
#include "core/powerups/i_powerup_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/kestrane_exception.h"
#include "helpers/powerups/inventory_powerup_view_helper.h"
#include "helpers/powerups/kit_powerup_selector_helper.h"
#include "helpers/powerups/kit_powerup_view_helper.h"
#include "helpers/powerups/powerup_select_view_helper.h"
#include "helpers/powerups/powerup_unlock_info_view_helper.h"
#include "helpers/user_data/user_data_helper.h"
#include "helpers/views/kit_powerup_button_helper.h"
#include "stage/input/input.h"
#include "stage/render/camera.h"
#include "stage/render/image.h"
#include "stage/render/renderer.h"
#include "stage/storage/storage.h"
#include "stage/ui/button.h"
#include "stage/ui/canvas.h"
#include "stage/ui/carousel_menu.h"
#include "stage/ui/image.h"
#include "stage/ui/rect_transform.h"
#include "stage/ui/text.h"
#include "stage/ui/ui.h"
#include "stage/world/scenes.h"
#include "support/temp_folder.h"
#include "support/widget_on_screen.h"

namespace helpers = varnholt::kestrane::core::stage_helpers;
using varnholt::kestrane::core::PlayerTypeId;
using varnholt::kestrane::core::PowerupMetadata;

namespace {

// Runs the shipped screen on top of the shipped start-up scene, as the kit and the player's tier
// live outside the screen. Tests call Open first, then act through the mouse helpers or the cards'
// own handlers, and compare the widgets with the kit.
class KitScreen : public ::testing::Test {
protected:
    KitScreen() {
        stage.Log().ClearSinks();
        stage.Get<stage::Storage>().SetFolders(
            {.data = home / "data", .settings = home / "config", .downloads = home / "cache"});
    }
    // The logged errors have to match expectedErrors exactly, and that list is empty by default. A
    // test that provokes an error copies it there before it ends.
    void TearDown() override {
        EXPECT_EQ(stage.Log().Errors(), expectedErrors) << shipped_arena::Joined(stage.Log().Errors());
    }

    /// The start-up scene with its profile at `tier`, then the kit screen, built.
    void Open(int tier) {
        stage.GetScenes().LoadNow("preload");
        auto* profile = stage.FindObjectOfType<helpers::UserDataHelper>(true);
        ASSERT_TRUE(profile);
        // Set before the kit screen's scene loads, so the cards are built for this tier.
        profile->SetExperienceTier(tier);
        // Additive, so the start-up scene and the profile in it stay loaded under the screen.
        stage.GetScenes().LoadNow("powerup_select", stage::LoadMode::Additive);
        stage::Renderer::InstallScreenRay(stage);
        screen = stage.FindObjectOfType<helpers::DefaultPowerupSelectGUIHelper>();
        ASSERT_TRUE(screen);
        // The screen is not ready at once. The wait is capped at 30 frames, half a second, and the
        // check after it turns a timeout into a failure.
        for (int i = 0; i < 30 && !screen->IsReady(); ++i)
            Frame();
        ASSERT_TRUE(screen->IsReady());
        carousel = screen->GetCarouselMenu();
        for (int i = 0; i < 60; ++i)  // the cards settle to their sizes
            Frame();
    }
    void Frame() { stage.Tick(1.0f / 60); }

    // In the screen's own order, which tests use to pick a card by index. A view of another type
    // would come out as null.
    std::vector<helpers::InventoryPowerupViewHelper*> Cards() {
        std::vector<helpers::InventoryPowerupViewHelper*> cards;
        for (const auto& view : screen->GetInventoryPowerupsAll())
            cards.push_back(dynamic_cast<helpers::InventoryPowerupViewHelper*>(view.Get()));
        return cards;
    }
    helpers::InventoryPowerupViewHelper& Card(const std::string& id) {
        for (helpers::InventoryPowerupViewHelper* card : Cards())
            if (card && card->GetMetadata().Id == id)
                return *card;
        // There is no card to return a reference to, so it throws, and the test framework reports
        // that as a failure of the running test.
        throw std::runtime_error("no card " + id);
    }
    // Reads the child's own switch, not whether the card around it is active, so it also works for
    // cards that are not in front. The card must have a child of that name.
    static bool Shows(helpers::InventoryPowerupViewHelper& card, const std::string& button) {
        return card.Owner().FindChild(button)->ActiveSelf();
    }
    // Slots are numbered from 0 to 2. The result of the search is dereferenced unchecked, so the
    // slot has to exist and the screen has to be open.
    helpers::KitPowerupViewHelper& Slot(int i) {
        return *stage.Find("Kit Screen/Kit Panel/Slot " + std::to_string(i))
                    ->GetComponent<helpers::KitPowerupViewHelper>();
    }
    std::string SlotName(int i) {
        return Slot(i).Owner().FindChild("Powerup Name (1)")->GetComponent<stage::ui::Text>()->text;
    }
    // Reads the selector that holds the kit, not the slots that draw it, so a test can compare the
    // two. The ids come in packing order.
    std::vector<std::string> Kit() {
        std::vector<std::string> ids;
        for (const PowerupMetadata& m : helpers::KitPowerupSelectorHelper::Instance(stage)->GetPowerupsAll())
            ids.push_back(m.Id);
        return ids;
    }

    /// Where a widget is on the screen, in pixels from the bottom left: through the camera
    /// for a card's widgets, by the canvas's scale for the screen's.
    stage::Vec2 OnScreen(stage::Object& widget) {
        return testing_support::WidgetOnScreen(stage, widget, *stage.FindObjectOfType<stage::Camera>());
    }
    void Click(stage::Vec2 at) { testing_support::MouseClick(stage, at); }
    void Click(stage::Object& widget) { Click(OnScreen(widget)); }
    /// One easy swipe to the left over the front card: a fifth of the screen in a quarter
    /// of a second, then the carousel is left to settle.
    void SwipeToNextCard() {
        auto& input = stage.Get<stage::Input>();
        const stage::Vec2 from{760, 400};
        input.Feed(stage::MouseMoveEvent{{from.x, from.y}});
        Frame();
        input.Feed(stage::MouseButtonEvent{0, true, {from.x, from.y}});
        Frame();
        // The pointer goes from x = 760 to 504 in 15 steps of about 17 pixels, one a frame, so the
        // carousel sees a steady drag and not a single jump.
        for (int i = 1; i <= 15; ++i) {
            input.Feed(stage::MouseMoveEvent{{from.x - 256.0f * static_cast<float>(i) / 15.0f, from.y}});
            Frame();
        }
        input.Feed(stage::MouseButtonEvent{0, false, {from.x - 256, from.y}});
        Frame();
        // Capped at 600 frames, ten seconds of stage time, so a carousel that never settles cannot
        // hang the test.
        for (int i = 0; i < 600 && (carousel->IsRotating() || carousel->IsSnapping()); ++i)
            Frame();
        for (int i = 0; i < 60; ++i)
            Frame();
    }
    // The page in front is the transform of its card, so the button is looked up among that card's
    // children.
    stage::Object& FrontCardButton(const std::string& name) {
        return *carousel->Page()->Owner().FindChild(name);
    }

    testing_support::TempFolder home;
    stage::Stage stage{shipped_arena::Options()};
    helpers::DefaultPowerupSelectGUIHelper* screen = nullptr;
    stage::ui::CarouselMenu* carousel = nullptr;
    std::vector<std::string> expectedErrors;
};

TEST_F(KitScreen, AtTierTwoTheCardsUpToTierTwoOfferTheirTransferAndTheRestTheirLock) {
    Open(2);
    const auto cards = Cards();
    ASSERT_EQ(cards.size(), 6u);  // the shipped table, in its order
    EXPECT_EQ(carousel->PageCount(), 6);
    for (helpers::InventoryPowerupViewHelper* card : cards) {
        const PowerupMetadata m = card->GetMetadata();
        // The limit is inclusive: at tier 2 a card of tier 2 can be packed and one of tier 3 is
        // locked. The two conditions are opposites, so a card shows one of the buttons and never
        // both.
        EXPECT_EQ(Shows(*card, "Transfer Button"), m.XPTier <= 2) << m.Id;
        EXPECT_EQ(Shows(*card, "Lock Button"), m.XPTier > 2) << m.Id;
        EXPECT_FALSE(Shows(*card, "Packed")) << m.Id;
        EXPECT_EQ(card->GetPowerupName(), m.Name);
        // A result of 0 means that the sprite's path begins with this prefix.
        EXPECT_EQ(card->GetPowerupSprite().rfind("textures/powerup_", 0), 0u) << card->GetPowerupSprite();
    }
    EXPECT_TRUE(Shows(Card("rounds_20"), "Lock Button"));  // tier 3
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(SlotName(i), "");
        EXPECT_FALSE(
            Slot(i).Owner().FindChild("Cancel Button")->GetComponent<stage::ui::Button>()->interactable);
    }
}

TEST_F(KitScreen, ATransferFillsTheFirstEmptySlotAndACancelMovesTheLaterSlotsUp) {
    Open(3);
    // The front card, with the mouse; then a swipe brings the next one to the front.
    std::vector<std::string> packed;
    for (int card = 0; card < 3; ++card) {
        // Pages count from 1 and the cards here from 0. This also proves that the swipe moved on
        // by exactly one card before the next click.
        ASSERT_EQ(carousel->PageNumber(), card + 1);
        const std::string id = Cards()[static_cast<std::size_t>(card)]->GetMetadata().Id;
        Click(FrontCardButton("Transfer Button"));
        packed.push_back(id);
        EXPECT_EQ(Kit(), packed);
        EXPECT_EQ(SlotName(card), Card(id).GetMetadata().Name);
        EXPECT_FALSE(Shows(Card(id), "Transfer Button")) << id;
        EXPECT_TRUE(Shows(Card(id), "Packed")) << id;
        // No swipe after the third card, as nothing is clicked in the carousel after it.
        if (card < 2)
            SwipeToNextCard();
    }
    EXPECT_TRUE(Slot(0).Owner().FindChild("Cancel Button")->GetComponent<stage::ui::Button>()->interactable);

    Click(*Slot(0).Owner().FindChild("Cancel Button"));
    // With a, b and c packed, cancelling the first leaves b and c. They move to slots 0 and 1, and
    // slot 2 ends up with no name and a cancel button that cannot be pressed.
    EXPECT_EQ(Kit(), (std::vector<std::string>{packed[1], packed[2]}));
    EXPECT_EQ(SlotName(0), Card(packed[1]).GetMetadata().Name);
    EXPECT_EQ(SlotName(1), Card(packed[2]).GetMetadata().Name);
    EXPECT_EQ(SlotName(2), "");
    EXPECT_TRUE(Shows(Card(packed[0]), "Transfer Button"));
    EXPECT_FALSE(Shows(Card(packed[0]), "Packed"));
    EXPECT_FALSE(Slot(2).Owner().FindChild("Cancel Button")->GetComponent<stage::ui::Button>()->interactable);
}

// Calls the cards' handlers directly, so the limit of three is shown to hold in the handling
// itself and not only because a button is out of reach.
TEST_F(KitScreen, AFourthTransferLeavesTheKitAtThreeAndItsButtonShown) {
    Open(5);
    const auto cards = Cards();
    for (int i = 0; i < 4; ++i)
        cards[static_cast<std::size_t>(i)]->TransferPowerupButtonClicked();
    EXPECT_EQ(Kit().size(), 3u);
    EXPECT_TRUE(Shows(*cards[3], "Transfer Button"));
    // Index 3 is one past the last slot, and asking for it gives an empty result.
    EXPECT_FALSE(helpers::KitPowerupSelectorHelper::Instance(stage)->GetPowerup(3));
}

TEST_F(KitScreen, ALockedCardsPanelNamesThePowerupTheUnlockTextAndItsTier) {
    Open(0);
    auto& panel = *stage.FindObjectOfType<helpers::PowerupUnlockInfoViewHelper>();
    EXPECT_FALSE(panel.IsShown());
    // Cards are compared by the address of their transform. Six swipes are enough to pass each of
    // the six cards once, and the check after the loop fails if the wanted one never came to the
    // front.
    for (int i = 0; i < 6 && carousel->Page() != &Card("damage_50").Owner().GetTransform(); ++i)
        SwipeToNextCard();
    ASSERT_EQ(carousel->Page(), &Card("damage_50").Owner().GetTransform());
    Click(FrontCardButton("Lock Button"));
    ASSERT_TRUE(panel.IsShown());
    EXPECT_EQ(stage.Find("Unlock Info/Shade/Panel/Info")->GetComponent<stage::ui::Text>()->text,
              "Hollow Points unlocks at experience tier 2");
    EXPECT_EQ(stage.Find("Unlock Info/Shade/Panel/Powerup Name")->GetComponent<stage::ui::Text>()->text,
              "Hollow Points");
    EXPECT_EQ(stage.Find("Unlock Info/Shade/Panel/Powerup Image")->GetComponent<stage::ui::Image>()->sprite,
              "textures/powerup_damage.png");
    // The shade keeps the pointer from the card behind it.
    SwipeToNextCard();
    EXPECT_EQ(carousel->Page(), &Card("damage_50").Owner().GetTransform());
    Click(*stage.Find("Unlock Info/Shade/Panel/Close Button"));
    EXPECT_FALSE(panel.IsShown());

    PowerupMetadata four;
    four.Name = "Smoke";
    four.XPTier = 4;
    // The text is made from the metadata passed in, so a powerup that is in no table will do.
    EXPECT_EQ(panel.GetInfoText(four), "Smoke unlocks at experience tier 4");
    // Only an inventory card has a panel.
    try {
        // Written out as try and catch because the message is checked as well as the type. The
        // line after the call is reached only if nothing was thrown.
        panel.Show(Slot(0));
        ADD_FAILURE() << "a kit slot was shown";
    } catch (const helpers::KestraneException& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Powerup View Helper must be of type: "
                  "varnholt::kestrane::core::stage_helpers::InventoryPowerupViewHelper.");
    }
}

TEST_F(KitScreen, ASlotsPictureIsFreedWhenReplacedEmptiedOrDestroyed) {
    Open(3);
    const auto cards = Cards();
    cards[0]->TransferPowerupButtonClicked();
    // A weak pointer watches the picture without keeping it alive. The shared pointer it is made
    // from is gone at the end of the statement, so from then on only the screen's own references
    // count.
    std::weak_ptr<const stage::Image> first = Slot(0).GetPowerupTexture();
    ASSERT_FALSE(first.expired());
    EXPECT_EQ(first.lock()->width, 256);
    EXPECT_EQ(
        Slot(0).Owner().FindChild("Powerup Image")->GetComponent<stage::ui::Image>()->GetSprite()->picture,
        first.lock());
    // Every refresh makes the slots' pictures anew: the old one goes.
    cards[1]->TransferPowerupButtonClicked();
    // The second transfer fills slot 1, yet slot 0's picture is replaced too. Code that keeps a
    // slot's picture across a change to the kit therefore holds an outdated one.
    EXPECT_TRUE(first.expired());
    std::weak_ptr<const stage::Image> second = Slot(1).GetPowerupTexture();
    ASSERT_FALSE(second.expired());
    // Emptied: its picture goes and the empty frame shows.
    Slot(1).HandleCancelButtonClick();
    EXPECT_TRUE(second.expired());
    EXPECT_EQ(Slot(1).Owner().FindChild("Powerup Image")->GetComponent<stage::ui::Image>()->sprite,
              "slot_empty");
    // Destroyed with the screen.
    std::weak_ptr<const stage::Image> last = Slot(0).GetPowerupTexture();
    ASSERT_FALSE(last.expired());
    // Destroy may take effect only as the stage moves on, so a frame is run before the picture is
    // checked.
    stage.Destroy(*stage.Find("Kit Screen"));
    Frame();
    EXPECT_TRUE(last.expired());
}

TEST_F(KitScreen, PixelsOfTheWrongSizeShowTheEmptyFrameAndSaySo) {
    Open(0);
    // These are 64 * 64 * 4 = 16,384 bytes, while a picture of 256 x 256 with four bytes a pixel
    // needs 262,144.
    Slot(0).UpdatePowerupImageView(std::vector<std::uint8_t>(64 * 64 * 4, 255));
    EXPECT_FALSE(Slot(0).GetPowerupTexture());
    EXPECT_EQ(Slot(0).Owner().FindChild("Powerup Image")->GetComponent<stage::ui::Image>()->sprite,
              "slot_empty");
    ASSERT_EQ(stage.Log().Errors().size(), 1u);
    EXPECT_NE(stage.Log().Errors()[0].find("256 x 256"), std::string::npos);
    // Handed to TearDown, which would otherwise fail the test for the error it has just asked for.
    expectedErrors = stage.Log().Errors();
}

TEST_F(KitScreen, TheNextGamesKitPanelHoldsThePowerupsPackedHere) {
    Open(3);
    // The order of these two calls decides the slots: move_range_100 goes to the first and flare
    // to the second.
    Card("move_range_100").TransferPowerupButtonClicked();
    Card("flare").TransferPowerupButtonClicked();
    shipped_arena::AddContent(stage);
    game::ConfiguredBattle battle(stage);
    ASSERT_TRUE(shipped_arena::StartMatch(
        stage, battle, {PlayerTypeId::Human, PlayerTypeId::AI, PlayerTypeId::None, PlayerTypeId::None}, 1,
        3));
    std::vector<std::string> buttons(3);
    for (auto* button : stage.FindObjectsOfType<helpers::KitPowerupButtonHelper>()) {
        auto powerup = button->GetPowerup();
        // Placed by the button's id, so the order in which the search returns the buttons does not
        // matter. A button without a powerup gives an empty string, as the third does here.
        buttons[static_cast<std::size_t>(button->GetId())] = powerup ? powerup->GetMetadata().Id : "";
    }
    EXPECT_EQ(buttons, (std::vector<std::string>{"move_range_100", "flare", ""}));
    // The screen went with its scene.
    EXPECT_FALSE(stage.FindObjectOfType<helpers::DefaultPowerupSelectGUIHelper>(true));
}

TEST_F(KitScreen, WithoutAProfileTheScreenSaysWhatIsMissing) {
    stage.GetScenes().LoadNow("preload");
    // Removed at once, so the profile is already gone when the next statement loads the kit
    // screen.
    stage.DestroyImmediate(stage.FindObjectOfType<helpers::UserDataHelper>(true)->Owner());
    stage.GetScenes().LoadNow("powerup_select", stage::LoadMode::Additive);
    Frame();
    // Copied before the checks, so that a mismatch is reported by them and not a second time by
    // TearDown.
    expectedErrors = stage.Log().Errors();
    ASSERT_EQ(expectedErrors.size(), 1u) << shipped_arena::Joined(expectedErrors);
    EXPECT_NE(expectedErrors[0].find("The Player Experience Helper was not found in the scene."),
              std::string::npos)
        << expectedErrors[0];
}

}  // namespace
