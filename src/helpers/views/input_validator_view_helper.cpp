/*
 * Exposes the two preview tints to the scene and paints the chosen one over the materials of the
 * mesh renderers below its object.
 */
#include "helpers/views/input_validator_view_helper.h"

#include "stage/render/mesh_renderer.h"
#include "stage/world/object.h"

namespace varnholt::kestrane::core::stage_helpers {

void InputValidatorViewHelper::Describe(::stage::Schema<InputValidatorViewHelper>& schema) {
    schema.Field("validColor", &InputValidatorViewHelper::validColor_)
        .Field("invalidColor", &InputValidatorViewHelper::invalidColor_);
}

// Replaces the whole colour, alpha included, so nothing of the earlier tint remains; a renderer
// without materials is passed over.
void InputValidatorViewHelper::Tint(::stage::Vec4 color) {
    for (auto* renderer : Owner().GetComponentsInChildren<::stage::MeshRenderer>(true))
        for (std::size_t i = 0; i < renderer->MaterialCount(); ++i)
            renderer->MaterialAt(i).color = color;
}

namespace {
const bool registered = ::stage::RegisterComponent<InputValidatorViewHelper>("InputValidatorViewHelper");
}

}  // namespace varnholt::kestrane::core::stage_helpers
