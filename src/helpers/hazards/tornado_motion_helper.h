#pragma once
/// A tornado that wanders over the arena by itself and flings the units it passes:
/// while the game runs, each valid unit within reach whose body is still kinematic
/// (not flung yet) is given gravity, made dynamic, spun and thrown up, and damaged.
///
/// One client decides what the tornado does, so every client sees the same storm:
/// the client that acts for its view (`lanyardView`; the master for a room object, or
/// every client for a tornado that is not networked) draws each destination and picks
/// the units to fling, and sends both as buffered calls, "RpcSetDestination"(x, y, z)
/// and "RpcFlingUnit"(unit network id, heading); the others move toward the
/// destination they were sent and fling the units they are told of.

#include "base/ref.h"
#include "core/obstacles/tornado_controller.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace services {
class NetworkView;
}

namespace varnholt::kestrane::core {
class IGameControllerHelper;
class ITeamsHelper;
class IUnitHelper;
}  // namespace varnholt::kestrane::core

namespace varnholt::kestrane::core::stage_helpers {

class TornadoMotionHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<TornadoMotionHelper>& schema);

    const TornadoController& Controller() const { return controller_; }

    void RpcSetDestination(Vector3 destination);
    void RpcFlingUnit(int unitNetworkId, Vector3 heading);

    void Awake() override;
    void Update() override;

private:
    bool Decides() const;
    bool Networked() const;
    void FlingUnitsInReach();
    /// False when the unit has no body or was flung already.
    bool Fling(IUnitHelper& unit);

    TornadoController controller_;
    base::Ref<services::NetworkView> lanyardView_;
    base::Ref<ITeamsHelper> turnController_;
    base::Ref<IGameControllerHelper> gameController_;
    bool hasDestination_ = false;
};

}  // namespace varnholt::kestrane::core::stage_helpers
