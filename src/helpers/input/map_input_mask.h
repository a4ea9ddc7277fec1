#pragma once
/// Marks a map tile: its mesh renderer takes the terrain mask's material while a unit is
/// under input and its ground material back afterwards. The headset's pointer takes map
/// hits only on objects that carry one.

#include <memory>

#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage {
class Material;
}

class MapInputMask : public ::stage::Component {
public:
    static void Describe(::stage::Schema<MapInputMask>&) {}

    /// The renderer on this object draws with the mask material.
    void Enable(std::shared_ptr<::stage::Material> terrainMaskMaterial);
    /// The renderer draws with `defaultMaterial`; without one, with the material it had
    /// before the first Enable.
    void Disable(std::shared_ptr<::stage::Material> defaultMaterial);

private:
    std::shared_ptr<::stage::Material> ownMaterial_;
};
