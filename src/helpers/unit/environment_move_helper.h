#pragma once
/// Standing water shortens a unit's move: at the begin of its team's turn the unit
/// looks for water below it and, for every unit of depth, loses 10 of its range, but
/// never so much that less than 2 is left, and never a negative amount. Its team's turn
/// end gives the range back. The water's own move sound plays while the unit wades.
///
/// `EnvironmentMoveHelper` sits on a unit's object; scene field "waterLayers" (the
/// layers of water colliders). `EnvironmentMoveAudioHelper` sits on a water collider;
/// scene field "moveAudioClip" (a sound name).

#include <string>
#include <vector>

#include "base/ref.h"
#include "core/turn_controller/turn_event_args.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core {
class ITurnControllerHelper;
}

namespace varnholt::kestrane::core::stage_helpers {

class UnitHelper;
class UnitMoveHelper;

class EnvironmentMoveHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<EnvironmentMoveHelper>& schema);
    void Awake() override;
    void OnDestroy() override;

    void HandleTurnBegin(const TurnEventArgs& args);
    void HandleTurnEnd(const TurnEventArgs& args);
    /// The range taken away this turn.
    float GetMovePenalty() const { return movePenalty_; }

    std::vector<std::string> waterLayers;

private:
    UnitMoveHelper* MovePart() const;

    base::Ref<UnitHelper> unitHelper_;
    base::Ref<ITurnControllerHelper> turnControllerHelper_;
    float movePenalty_ = 0;
};

class EnvironmentMoveAudioHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<EnvironmentMoveAudioHelper>& schema);
    std::string moveAudioClip;
};

}  // namespace varnholt::kestrane::core::stage_helpers
