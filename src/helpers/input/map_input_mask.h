#pragma once
/// Marks a map tile: its ground (the mesh renderer on its object, and the renderers
/// below it that draw with the same material, such as a chunked terrain's pieces) takes
/// the terrain mask's material while a unit is under input and its ground material back
/// afterwards. The headset's pointer takes map hits only on objects that carry one.

#include <memory>
#include <utility>
#include <vector>

#include "base/ref.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage {
class Material;
class MeshRenderer;
}  // namespace stage

class MapInputMask : public ::stage::Component {
public:
    static void Describe(::stage::Schema<MapInputMask>&) {}

    /// The ground draws with the mask material.
    void Enable(std::shared_ptr<::stage::Material> terrainMaskMaterial);
    /// The ground draws with `defaultMaterial`; without one, with the material it had
    /// before the first Enable.
    void Disable(std::shared_ptr<::stage::Material> defaultMaterial);

private:
    /// The ground's renderers with their own materials, found at the first Enable.
    std::vector<std::pair<base::Ref<::stage::MeshRenderer>, std::shared_ptr<::stage::Material>>> ground_;
};
