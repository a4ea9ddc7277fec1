#pragma once
/// The powerup database of the running game: it reads the XML powerup table when it
/// is enabled, keeps it, and hands out records and the powerup templates they name.
/// One per stage: a second database destroys its own object and the first serves on.

#include <string>
#include <vector>

#include "core/powerups/i_powerups_database_helper.h"
#include "core/powerups/powerups_database_controller.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

class XMLPowerupsDatabaseHelper : public stage::Component, public IPowerupsDatabaseHelper {
public:
    static void Describe(stage::Schema<XMLPowerupsDatabaseHelper>& schema);
    /// The database of this stage, when there is one.
    static XMLPowerupsDatabaseHelper* Instance(stage::Stage& stage);

    std::optional<PowerupCollection> LoadPowerupsAll() override;
    base::Ref<IPowerupHelper> GetPowerupTemplate(const std::string& type) override;
    std::vector<PowerupMetadata> GetAll() override { return controller_.GetAll(); }
    std::string GetPowerupType(const std::string& powerupType) override;
    PowerupMetadata FindPowerupById(const std::string& powerupId) override {
        return controller_.FindPowerupById(powerupId);
    }

    void Awake() override;
    void OnEnable() override;

private:
    /// A content path ("assets/powerups/powerups.xml").
    std::string powerupsXML_ = "assets/powerups/powerups.xml";
    /// One template object per powerup type.
    std::vector<base::Ref<stage::Object>> powerupTemplates_;
    PowerupsDatabaseController controller_;
    bool loaded_ = false;
};

}  // namespace varnholt::kestrane::core::stage_helpers
