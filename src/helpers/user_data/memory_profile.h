#pragma once
/// A profile for tools that play or draw games without the player's own: the key-value
/// store over preferences of its own, in a folder that does not exist and is never
/// written. Made before the start-up scene loads, it is the profile kept across loads,
/// so that scene's own copy removes itself without reading or writing the player's file.

namespace stage {
class Stage;
}

namespace varnholt::kestrane::core::stage_helpers {

class UserDataHelper;

/// Adds the profile, kept across loads, at this experience tier and past its first run.
/// A profile the stage already keeps goes first.
UserDataHelper& AddProfileKeptInMemory(::stage::Stage& stage, int experienceTier = 0);

}  // namespace varnholt::kestrane::core::stage_helpers
