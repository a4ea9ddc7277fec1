#pragma once
/// The controller of the terrain mask. Switching materials on the map's tiles and the
/// water is engine work that the mask component does itself, so the controller holds
/// nothing and does nothing; it is kept so that the mask pairs with a controller as
/// every other input piece does.

namespace varnholt::kestrane::core {

class TerrainMaskController {};

}  // namespace varnholt::kestrane::core
