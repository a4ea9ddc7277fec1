#pragma once
/// What a unit tells the team it belongs to: that it joined, that its object is going,
/// that it was destroyed in battle. The game's `TeamHelper` hears it directly; any other
/// team component hears it when it offers `ITeamUnitsHelper`. A team with neither is
/// not told.

#include "base/ref.h"

namespace varnholt::kestrane::core {
class ITeamHelper;
class IUnitHelper;
}  // namespace varnholt::kestrane::core

namespace varnholt::kestrane::core::stage_helpers {

void TellTeamUnitJoined(ITeamHelper& team, base::Ref<IUnitHelper> unit);
void TellTeamUnitLeft(ITeamHelper& team, base::Ref<IUnitHelper> unit);
void TellTeamUnitDestroyed(ITeamHelper& team, base::Ref<IUnitHelper> unit);

}  // namespace varnholt::kestrane::core::stage_helpers
