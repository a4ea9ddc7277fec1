/*
 * Reads and raises the stored progress through the profile helper, which has to be set before any
 * call because nothing here checks for an empty one.
 */
#include "core/user_data/user_data_controller.h"

#include "core/user_data/i_user_data_helper.h"

namespace varnholt::kestrane::core {

bool UserDataController::MissionIsUnlocked(int campaignId, int missionId, MapTypeId mapType) {
    return missionId == 0 || userDataHelper_->GetCurrentMapMission(campaignId, mapType) >= missionId;
}

bool UserDataController::TutorialIsUnlocked(int tutorialId) {
    return tutorialId == 0 || userDataHelper_->GetCurrentTutorial() >= tutorialId;
}

void UserDataController::UnlockNextMission(int campaignId, int missionId, MapTypeId mapType) {
    // With 5 stored, completing mission 2 again changes nothing, since 5 < 3 fails; completing
    // mission 5 stores 6.
    if (userDataHelper_->GetCurrentMapMission(campaignId, mapType) < missionId + 1)
        userDataHelper_->SetCurrentMapMission(campaignId, missionId + 1, mapType);
}

void UserDataController::UnlockNextTutorial(int tutorialId) {
    if (userDataHelper_->GetCurrentTutorial() < tutorialId + 1)
        userDataHelper_->SetCurrentTutorial(tutorialId + 1);
}

}  // namespace varnholt::kestrane::core
