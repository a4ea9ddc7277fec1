/*
 * Brings the kit screen up in stages: Awake resolves three scene services, OnEnable passes them to
 * the controller, and Start launches a routine that builds, lays out and fills the inventory. The
 * order matters, because building reads the database found in Awake, and the layout step reads
 * back the views that the controller received from InitInventory. The subclass supplies the two
 * scene-specific steps, making one view and laying out the finished set. ready_ turns true after
 * the last step, so other code can poll IsReady while the work is spread over frames.
 */
#include "helpers/powerups/powerup_select_view_helper.h"

#include "helpers/kestrane_exception.h"
#include "helpers/powerups/inventory_powerup_view_helper.h"
#include "helpers/powerups/kit_powerup_selector_helper.h"
#include "helpers/powerups/kit_powerup_view_helper.h"
#include "helpers/powerups/powerup_helper.h"
#include "helpers/powerups/xml_powerups_database_helper.h"
#include "helpers/user_data/user_data_helper.h"
#include "stage/ui/carousel_menu.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered =
    ::stage::RegisterComponent<DefaultPowerupSelectGUIHelper>("DefaultPowerupSelectGUIHelper");
}  // namespace

void PowerupSelectViewHelper::Awake() {
    ::stage::Stage& stage = GetStage();
    gamePowerupSelectionHelper_ = KitPowerupSelectorHelper::Instance(stage);
    if (!gamePowerupSelectionHelper_)
        throw KestraneException("The Game Powerup Selection Helper was not found in the scene.");
    powerupsDatabaseHelper_ = XMLPowerupsDatabaseHelper::Instance(stage);
    if (!powerupsDatabaseHelper_)
        throw KestraneException("The Powerup Database Helper has not been found in the scene.");
    userDataHelper_ = stage.FindObjectOfType<UserDataHelper>(true);
    if (!userDataHelper_)
        throw KestraneException("The Player Experience Helper was not found in the scene.");
}

// Awake has to have run first, since these references are null until then. The controller is wired
// again on each enable, before Start needs it.
void PowerupSelectViewHelper::OnEnable() {
    powerupSelectGUIController_.SetPowerupSelectGUIHelper(this);
    powerupSelectGUIController_.SetKitPowerupSelectorHelper(gamePowerupSelectionHelper_.Get());
    powerupSelectGUIController_.SetPowerupsDatabaseHelper(powerupsDatabaseHelper_.Get());
    powerupSelectGUIController_.SetUserDataHelper(userDataHelper_.Get());
}

void PowerupSelectViewHelper::Start() {
    // The routine can outlive this call by many frames, so code that needs the views waits for
    // IsReady rather than for Start to return.
    StartRoutine(StartScreen());
}

::stage::Routine PowerupSelectViewHelper::StartScreen() {
    // Waits for the whole build. The layout step iterates over the controller's list, which
    // receives these views at the very end of InitInventory.
    co_await InitInventory();
    InitInventoryPowerupViews();
    // Follows the layout step because that is where the default screen gives each view its
    // template and record through Init.
    powerupSelectGUIController_.Refresh();
    ready_ = true;
}

::stage::Routine PowerupSelectViewHelper::InitInventory() {
    std::vector<base::Ref<IInventoryPowerupViewHelper>> views;
    // GetAll returns a vector by value, and the range-for keeps that temporary alive for the whole
    // loop, so each record reference stays valid across the co_await.
    for (const PowerupMetadata& metadata : powerupsDatabaseHelper_->GetAll()) {
        base::Ref<IInventoryPowerupViewHelper> view = Instantiate();
        view->SetMetadata(metadata);
        views.push_back(view);
        // Spreads the cost of instantiating: a table of 12 records suspends 12 times, while an
        // empty table never suspends and hands over an empty list.
        co_await ::stage::NextFrame{};
    }
    powerupSelectGUIController_.InitInventory(std::move(views));
}

// Unassigned slots are dropped, so positions in the result can differ from those in
// kitPowerupViews_: for A, null, B the result is A, B, and B moves from index 2 to index 1.
std::vector<base::Ref<IKitPowerupViewHelper>> PowerupSelectViewHelper::GetKitPowerupsAll() {
    std::vector<base::Ref<IKitPowerupViewHelper>> slots;
    for (const base::Ref<KitPowerupViewHelper>& slot : kitPowerupViews_)
        if (slot)
            slots.emplace_back(slot.Get());
    return slots;
}

bool PowerupSelectViewHelper::KitContainsPowerup(const PowerupMetadata& powerupMetadata) {
    // An empty slot answers with an empty id. Testing for that first keeps a record whose own Id
    // is empty from matching every empty slot.
    for (const base::Ref<KitPowerupViewHelper>& slot : kitPowerupViews_)
        if (slot && !slot->GetPowerupId().empty() && slot->GetPowerupId() == powerupMetadata.Id)
            return true;
    return false;
}

// ---------------------------------------------------------------- the scenes' screen

void DefaultPowerupSelectGUIHelper::Describe(::stage::Schema<DefaultPowerupSelectGUIHelper>& schema) {
    DescribeScreen(schema);
    schema.Field("inventoryPowerupCanvas", &DefaultPowerupSelectGUIHelper::inventoryPowerupCanvas_)
        .Field("inventoryPowerupPanel", &DefaultPowerupSelectGUIHelper::inventoryPowerupPanel_)
        .Field("carouselMenu", &DefaultPowerupSelectGUIHelper::carouselMenu_);
}

base::Ref<IInventoryPowerupViewHelper> DefaultPowerupSelectGUIHelper::Instantiate() {
    if (!inventoryPowerupCanvas_)
        throw KestraneException("The Inventory Powerup Canvas has not been assigned.");
    ::stage::Object& copy = GetStage().Instantiate(*inventoryPowerupCanvas_, inventoryPowerupPanel_.Get());
    // The template waits inactive in the scene; its copies show.
    copy.SetActive(true);
    auto* view = copy.GetComponent<InventoryPowerupViewHelper>();
    if (!view)
        throw KestraneException("The Inventory Powerup Canvas needs an Inventory Powerup View Helper.");
    return view;
}

void DefaultPowerupSelectGUIHelper::InitInventoryPowerupViews() {
    if (!carouselMenu_)
        throw KestraneException("The Carousel Menu has not been assigned.");
    for (const base::Ref<IInventoryPowerupViewHelper>& view : GetInventoryPowerupsAll()) {
        auto* inventory = dynamic_cast<InventoryPowerupViewHelper*>(view.Get());
        // A view of another class stays in the controller's list but gets no page and no Init.
        if (!inventory)
            continue;
        ::stage::Object& page = inventory->Owner();
        carouselMenu_->AddCanvas(page);
        ::stage::Transform& transform = page.GetTransform();
        ::stage::Vec3 euler = transform.LocalEulerAngles();
        // Adds half a turn to the angle the page has after AddCanvas, so a y of 30 becomes 210
        // while x and z keep their values.
        euler.y += 180;
        transform.SetLocalEulerAngles(euler);
        const PowerupMetadata metadata = inventory->GetMetadata();
        // The record's Type is first resolved to a component type name, then to a template.
        // GetPowerupTemplate itself throws when no template has that type, so a null here means
        // the template implements IPowerupHelper without being a PowerupHelper.
        auto* powerupTemplate = dynamic_cast<PowerupHelper*>(
            powerupsDatabaseHelper_
                ->GetPowerupTemplate(powerupsDatabaseHelper_->GetPowerupType(metadata.Type))
                .Get());
        if (!powerupTemplate)
            throw KestraneException("The powerup template of '" + metadata.Id + "' is no Powerup Helper.");
        inventory->Init(*powerupTemplate, metadata);
    }
    // Called once after the loop, when the carousel has received its pages and each has been
    // turned and filled.
    carouselMenu_->Initialise();
}

}  // namespace varnholt::kestrane::core::stage_helpers
