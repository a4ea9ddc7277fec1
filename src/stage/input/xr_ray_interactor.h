#pragma once
/// A hand controller's ray in the world: it casts the ray of its hand (`node`,
/// "RightHand" or "LeftHand") against its layers, up to `maxRaycastDistance`, when
/// asked. Game code finds the interactors of a scene and tells the hands apart by their
/// objects' tags.
///
/// Scene fields: "node", "layers" (layer names; empty for all), "maxRaycastDistance".

#include <optional>
#include <string>
#include <vector>

#include "stage/input/xr.h"
#include "stage/physics/physics.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage {

class XRRayInteractor : public Component {
public:
    static void Describe(Schema<XRRayInteractor>& schema);

    XRNode Node() const { return node_; }
    void SetNode(XRNode node) { node_ = node; }
    /// What the hand's ray hits now; none while the hand has sent no ray or the ray
    /// hits nothing in reach.
    std::optional<RaycastHit> TryGetCurrent3DRaycastHit() const;

    void Awake() override;

private:
    std::string nodeName_ = "RightHand";
    XRNode node_ = XRNode::RightHand;
    std::vector<std::string> layers_;
    float maxRaycastDistance_ = 1000;
};

}  // namespace stage
