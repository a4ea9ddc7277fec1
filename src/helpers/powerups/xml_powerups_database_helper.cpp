/*
 * Sets up the stage's one powerup database and answers lookups from it. Awake settles which
 * instance serves, and OnEnable then gives the controller this object as its helper and has it
 * load. Records come from the controller, while templates are searched here among the scene
 * objects assigned to the component.
 */
#include "helpers/powerups/xml_powerups_database_helper.h"

#include "core/kestrane_exception.h"
#include "core/powerups/i_powerup_helper.h"
#include "helpers/powerups/powerup_table_xml.h"
#include "stage/world/content.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

void XMLPowerupsDatabaseHelper::Describe(stage::Schema<XMLPowerupsDatabaseHelper>& schema) {
    schema.Field("powerupsXML", &XMLPowerupsDatabaseHelper::powerupsXML_)
        .Field("powerupTemplates", &XMLPowerupsDatabaseHelper::powerupTemplates_);
}

XMLPowerupsDatabaseHelper* XMLPowerupsDatabaseHelper::Instance(stage::Stage& stage) {
    return stage.Instance<XMLPowerupsDatabaseHelper>();
}

void XMLPowerupsDatabaseHelper::Awake() {
    stage::Stage& stage = GetStage();
    // The duplicate returns before SetInstance, so the registered database is not replaced.
    if (auto* kept = Instance(stage); kept && kept != this) {
        stage.Destroy(Owner());
        return;
    }
    stage.SetInstance(this);
    // Climbs to the topmost ancestor, because that is the object to be kept: for
    // Root/Services/Database it is Root, along with what hangs below it.
    stage::Object* root = &Owner();
    while (root->Parent())
        root = root->Parent();
    stage.KeepAcrossLoads(*root);
}

void XMLPowerupsDatabaseHelper::OnEnable() {
    // The second test stops a duplicate rejected in Awake from reading the table.
    if (loaded_ || IsBeingDestroyed()) {
        return;  // the table is read once and never changes
    }
    // Set before Load, so a load that throws is not repeated on a later enable.
    loaded_ = true;
    controller_.SetPowerupsDatabaseHelper(*this);
    controller_.Load();
}

std::optional<PowerupCollection> XMLPowerupsDatabaseHelper::LoadPowerupsAll() {
    const auto text = GetStage().GetContent().ReadText(powerupsXML_);
    if (!text) {
        throw KestraneException("Powerup table: no file \"" + powerupsXML_ + "\" in the content.");
    }
    return ReadPowerupTable(*text);
}

std::string XMLPowerupsDatabaseHelper::GetPowerupType(const std::string& powerupType) {
    // The controller resolves the name; the callback tells it whether a component type is
    // registered under a candidate.
    return PowerupsDatabaseController::GetPowerupType(
        powerupType, [](const std::string& name) { return stage::FindComponentType(name) != nullptr; });
}

base::Ref<IPowerupHelper> XMLPowerupsDatabaseHelper::GetPowerupTemplate(const std::string& type) {
    for (const auto& powerupTemplate : powerupTemplates_) {
        if (!powerupTemplate) {
            continue;
        }
        for (auto* powerup : powerupTemplate->GetComponents<IPowerupHelper>()) {
            auto* component = dynamic_cast<stage::Component*>(powerup);
            // The comparison is by exact type name, so a component derived from the wanted type
            // does not match. With several matches the first in list order wins.
            if (component && component->TypeName() == type) {
                return powerup;
            }
        }
    }
    throw KestraneException("A Powerup of type '" + type + "' was not found in the database.");
}

const bool registered = ::stage::RegisterComponent<XMLPowerupsDatabaseHelper>("XMLPowerupsDatabaseHelper");

}  // namespace varnholt::kestrane::core::stage_helpers
