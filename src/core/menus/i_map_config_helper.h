#pragma once
/// The map a set-up scene belongs to: found by type, it names the map scene the scene
/// was made for. It has no operations; its controller holds no rules.

namespace varnholt::kestrane::core {

class IMapConfigHelper {
public:
    virtual ~IMapConfigHelper() = default;
};

class MapConfigController {};

}  // namespace varnholt::kestrane::core
