// The kit screen's rules against stand-ins of its views: which inventory powerups offer
// a transfer and which a lock at a tier, and how transfers and cancels fill and empty
// the slots.

#include "core/powerups/powerup_select_view_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/powerups/i_inventory_powerup_view_helper.h"
#include "core/powerups/i_kit_powerup_selector_helper.h"
#include "core/powerups/i_kit_powerup_view_helper.h"
#include "core/powerups/i_powerup_select_view_helper.h"
#include "core/powerups/kit_powerup_controller.h"
#include "support/battle_fakes.h"

namespace {

namespace core = varnholt::kestrane::core;

// Forwards to a real kit controller, so the limit of three and the order of the records come from
// the real rules. The slots, the items and the screen all share one instance of it.
class Kit : public base::Trackable, public core::IKitPowerupSelectorHelper {
public:
    core::KitPowerupController kit;
    void AddPowerup(const core::PowerupMetadata& p) override { kit.AddPowerup(p); }
    void RemovePowerup(const core::PowerupMetadata& p) override { kit.RemovePowerup(p); }
    std::vector<core::PowerupMetadata> GetPowerupsAll() override { return kit.GetPowerupsAll(); }
    std::optional<core::PowerupMetadata> GetPowerup(int i) override { return kit.GetPowerup(i); }
};

// Keeps what a slot currently shows so that a test can read it back. The record, the label and the
// cancel flag are separate fields because the controllers set them through separate calls.
class Slot : public base::Trackable, public core::IKitPowerupViewHelper {
public:
    core::PowerupMetadata shown;
    std::string name;
    bool cancellable = false;
    core::KitPowerupViewController controller;
    void SetMetadata(const core::PowerupMetadata& m) override { shown = m; }
    core::PowerupMetadata GetMetadata() override { return shown; }
    void Enable() override { cancellable = true; }
    // Clears the label but leaves the record, while ClearPowerup resets the record and leaves the
    // label. Emptying a slot fully takes both: a record left behind would still count as packed in
    // KitContainsPowerup.
    void Disable() override {
        cancellable = false;
        name.clear();
    }
    void ClearPowerup() override { shown = {}; }
    void UpdatePowerupNameView(const std::string& n) override { name = n; }
    void UpdatePowerupImageView(const std::vector<std::uint8_t>&) override {}
    void SetPowerup(const core::PowerupMetadata& m) override { shown = m; }
};

// Transfer and lock are two independent flags, not one state, so a test can catch both buttons
// being on or both being off.
class Item : public base::Trackable, public core::IInventoryPowerupViewHelper {
public:
    core::PowerupMetadata record;
    bool transfer = false, lock = false;
    core::InventoryPowerupViewController controller;
    void SetMetadata(const core::PowerupMetadata& m) override { record = m; }
    core::PowerupMetadata GetMetadata() override { return record; }
    void ActivateTransferButton() override { transfer = true; }
    void DeactivateTransferButton() override { transfer = false; }
    void ActivateLockButton() override { lock = true; }
    void DeactivateLockButton() override { lock = false; }
};

class Screen : public base::Trackable, public core::IPowerupSelectViewHelper {
public:
    core::PowerupSelectViewController controller;
    std::vector<Slot*> slots;
    // Creates nothing, because SetUp builds the item views itself and hands them to InitInventory.
    base::Ref<core::IInventoryPowerupViewHelper> Instantiate() override { return nullptr; }
    std::vector<base::Ref<core::IKitPowerupViewHelper>> GetKitPowerupsAll() override {
        return {slots.begin(), slots.end()};
    }
    // Looks at the records shown in the slots and not at the kit, so after a change to the kit the
    // answer is right only once the slots have been updated. A cleared slot holds an empty record,
    // and the check on the id keeps it from matching a record that has no id either.
    bool KitContainsPowerup(const core::PowerupMetadata& m) override {
        for (Slot* slot : slots)
            if (!slot->shown.Id.empty() && slot->shown.Id == m.Id)
                return true;
        return false;
    }
    // Closes the loop: a refresh asked for through the view interface runs the real screen
    // controller, which is the one under test.
    void Refresh() override { controller.Refresh(); }
};

class PowerupSelectTest : public testing::Test {
protected:
    // InitInventory comes last because the test reads the buttons straight afterwards, with no
    // refresh of its own. By then each controller must have its view, the kit and the screen, and
    // the screen's controller also the user whose tier decides the locks.
    void SetUp() override {
        ON_CALL(user, GetExperienceTier()).WillByDefault(testing::Return(2));
        for (Slot& slot : slots) {
            screen.slots.push_back(&slot);
            slot.controller.SetKitPowerupViewHelper(&slot);
            slot.controller.SetKitPowerupSelectorHelper(&kit);
            slot.controller.SetPowerupSelectGUIHelper(&screen);
        }
        // The user's tier is 2, so "flare" and "rounds" sit right on the limit and only "range" at
        // 3 is locked.
        const std::pair<const char*, int> records[] = {
            {"aim", 0}, {"move", 1}, {"flare", 2}, {"rounds", 2}, {"range", 3}};
        std::vector<base::Ref<core::IInventoryPowerupViewHelper>> views;
        for (std::size_t i = 0; i < std::size(records); ++i) {
            // Id and Name are the same text, so a slot's label can be compared directly with these
            // short names.
            items[i].record.Id = items[i].record.Name = records[i].first;
            items[i].record.XPTier = records[i].second;
            items[i].controller.SetInventoryPowerupViewHelper(&items[i]);
            items[i].controller.SetKitPowerupSelectorHelper(&kit);
            items[i].controller.SetPowerupSelectGUIHelper(&screen);
            views.emplace_back(&items[i]);
        }
        screen.controller.SetPowerupSelectGUIHelper(&screen);
        screen.controller.SetKitPowerupSelectorHelper(&kit);
        screen.controller.SetUserDataHelper(&user);
        screen.controller.InitInventory(views);
    }

    // The controllers are handed the addresses of these members, which stay fixed from SetUp to
    // the end of the test.
    testing::NiceMock<battle_fakes::MockUserData<base::Trackable>> user;
    Kit kit;
    Slot slots[3];
    Item items[5];
    Screen screen;
};

TEST_F(PowerupSelectTest, ATierUnlocksItsPowerupsAndTransfersAndCancelsFillAndEmptyTheSlots) {
    for (const Item& item : items) {
        EXPECT_EQ(item.transfer, item.record.XPTier <= 2) << item.record.Id;
        EXPECT_EQ(item.lock, item.record.XPTier > 2) << item.record.Id;
    }
    EXPECT_FALSE(slots[0].cancellable);

    // "move" and "flare" fill slots 0 and 1 in the order clicked. "aim" comes earlier in the
    // inventory but leaves no gap for itself.
    items[1].controller.HandleTransferPowerupButtonClicked();
    items[2].controller.HandleTransferPowerupButtonClicked();
    EXPECT_FALSE(items[1].transfer) << "a packed powerup is not offered again";
    EXPECT_EQ(slots[0].name, "move");
    EXPECT_EQ(slots[1].name, "flare");
    EXPECT_TRUE(slots[1].cancellable);

    // Cancelling the first moves the later one up and offers the first again.
    slots[0].controller.RemoveKitPowerup();
    EXPECT_EQ(slots[0].name, "flare");
    // Only one record is left, so the slot that showed "flare" before must give up its cancel
    // button.
    EXPECT_FALSE(slots[1].cancellable);
    EXPECT_TRUE(items[1].transfer);

    // A fourth transfer leaves the kit at three.
    for (int i : {0, 1, 3})
        items[i].controller.HandleTransferPowerupButtonClicked();
    // "flare" is still packed, so "aim" and "move" bring the kit to three and "rounds" is the one
    // refused.
    EXPECT_EQ(kit.GetPowerupsAll().size(), 3u);
    // "rounds" never reached a slot, so the screen does not count it as packed, and tier 2 still
    // allows it.
    EXPECT_TRUE(items[3].transfer) << "the refused powerup keeps its transfer button";
}

}  // namespace
