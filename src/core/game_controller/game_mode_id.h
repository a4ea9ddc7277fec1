#pragma once
/// The rules by which a game is won: capture the bases, last man standing, keep up
/// morale, the campaign, or the tutorial.

namespace varnholt::kestrane::core {

enum class GameModeId {
    Unknown = -1,
    CaptureTheBase = 0,
    LastManStanding = 1,
    MaintainMorale = 2,
    Campaign = 3,
    Tutorial = 4,
};

}  // namespace varnholt::kestrane::core
