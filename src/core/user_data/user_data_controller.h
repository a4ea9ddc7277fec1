#pragma once
/// The progress rules of the player's profile: mission 0 of every campaign and
/// tutorial 0 are always open; a later one is open once the campaign's current
/// mission (or the current tutorial) has reached it; completing one opens the next,
/// and progress never goes back.

#include "base/ref.h"
#include "core/game_config/map_type_id.h"

namespace varnholt::kestrane::core {

class IUserDataHelper;

class UserDataController {
public:
    void SetUserDataHelper(base::Ref<IUserDataHelper> userDataHelper) {
        userDataHelper_ = std::move(userDataHelper);
    }

    bool MissionIsUnlocked(int campaignId, int missionId, MapTypeId mapType);
    bool TutorialIsUnlocked(int tutorialId);
    /// Raises the campaign's current mission to missionId + 1.
    void UnlockNextMission(int campaignId, int missionId, MapTypeId mapType);
    /// Raises the current tutorial to tutorialId + 1.
    void UnlockNextTutorial(int tutorialId);

private:
    base::Ref<IUserDataHelper> userDataHelper_;
};

}  // namespace varnholt::kestrane::core
