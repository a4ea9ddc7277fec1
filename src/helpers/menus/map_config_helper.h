#pragma once
/// The map a set-up scene belongs to. When it wakes it becomes the register's map
/// configuration and writes its map scene ("mapScenePath", from the scene data) into the
/// kept game configuration. Other components find it by type.

#include <string>

#include "core/menus/i_map_config_helper.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

class GameConfigHelper;

class MapConfigHelper : public ::stage::Component, public IMapConfigHelper {
public:
    static void Describe(::stage::Schema<MapConfigHelper>& schema);

    void Awake() override;
    const std::string& GetMapScenePath() const { return mapScenePath_; }

private:
    MapConfigController mapConfigController_;
    std::string mapScenePath_;
    base::Ref<GameConfigHelper> gameConfigHelper_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
