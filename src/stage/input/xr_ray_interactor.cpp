/*
 * Casts the last known ray of one hand's controller into the physics world on request. `Awake`
 * turns the scene's hand name into a node, and each query reads the controller state from `Input`
 * afresh.
 */
#include "stage/input/xr_ray_interactor.h"

#include "stage/input/input.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace stage {

namespace {
const bool registered = RegisterComponent<XRRayInteractor>("XRRayInteractor");
}

void XRRayInteractor::Describe(Schema<XRRayInteractor>& schema) {
    schema.Field("node", &XRRayInteractor::nodeName_)
        .Field("layers", &XRRayInteractor::layers_)
        .Field("maxRaycastDistance", &XRRayInteractor::maxRaycastDistance_);
}

// A valid name overwrites a node given earlier through `SetNode`; an unknown one leaves `node_` as
// it is.
void XRRayInteractor::Awake() {
    if (std::optional<XRNode> node = XRNodeFromName(nodeName_))
        node_ = *node;
    else
        Log().Errorf("{}: \"{}\" is no hand; the interactor follows the right hand", Owner().Path(),
                     nodeName_);
}

std::optional<RaycastHit> XRRayInteractor::TryGetCurrent3DRaycastHit() const {
    const XRController& controller = GetStage().Get<Input>().GetXRController(node_);
    if (!controller.valid)
        return std::nullopt;
    std::uint32_t mask = kAllLayers;
    // Layers 0 and 3 give mask 9. Unknown names add no bit, so a list of only unknown names gives
    // 0, not all layers.
    if (!layers_.empty()) {
        mask = 0;
        for (const std::string& layer : layers_)
            if (const int index = GetStage().LayerIndex(layer); index >= 0)
                mask |= 1u << index;
    }
    return GetStage().Get<Physics>().Raycast(ToVec3(controller.rayOrigin), ToVec3(controller.rayDirection),
                                             maxRaycastDistance_, mask);
}

}  // namespace stage
