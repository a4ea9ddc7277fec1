#pragma once
// A player profile for pictures of screens that ask for one (the kit screen reads the
// experience tier): kept in memory only, at the tier given, never saved.

namespace stage {
class Stage;
}

namespace shot {

/// Adds the profile to the stage's loaded scenes, kept across loads.
void AddProfile(stage::Stage& stage, int experienceTier);

}  // namespace shot
