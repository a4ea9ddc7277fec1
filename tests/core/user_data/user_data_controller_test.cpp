/*
 * Checks that progress is read from the profile helper and written back only when it rises. A
 * mission or tutorial is open when its number is at most the stored one, so a stored 2 opens
 * mission 2 but not 3.
 */
#include "core/user_data/user_data_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/battle_fakes.h"

namespace {

namespace core = varnholt::kestrane::core;
using core::MapTypeId;
using testing::NiceMock;
using testing::Return;

TEST(UserDataProgress, FirstMissionsAreOpenAndCompletingOpensTheNextWithoutGoingBack) {
    NiceMock<battle_fakes::MockUserData<base::Trackable>> profile;
    core::UserDataController controller;
    controller.SetUserDataHelper(&profile);
    ON_CALL(profile, GetCurrentMapMission(4, MapTypeId::Premium)).WillByDefault(Return(2));

    EXPECT_TRUE(controller.MissionIsUnlocked(7, 0, MapTypeId::Free));  // nothing stored
    EXPECT_FALSE(controller.MissionIsUnlocked(7, 1, MapTypeId::Free));
    EXPECT_TRUE(controller.MissionIsUnlocked(4, 2, MapTypeId::Premium));
    EXPECT_FALSE(controller.MissionIsUnlocked(4, 3, MapTypeId::Premium));
    EXPECT_TRUE(controller.TutorialIsUnlocked(0));
    EXPECT_FALSE(controller.TutorialIsUnlocked(1));

    EXPECT_CALL(profile, SetCurrentMapMission(4, 3, MapTypeId::Premium));  // 2 becomes 3
    controller.UnlockNextMission(4, 2, MapTypeId::Premium);
    // gmock tries the newest expectation first, so from here any write for this map fails the
    // test, even a repeated 3.
    EXPECT_CALL(profile, SetCurrentMapMission(4, testing::_, MapTypeId::Premium)).Times(0);
    controller.UnlockNextMission(4, 0, MapTypeId::Premium);  // never lowered
    controller.UnlockNextMission(4, 1, MapTypeId::Premium);

    EXPECT_CALL(profile, SetCurrentTutorial(1));
    controller.UnlockNextTutorial(0);
    // The mock keeps nothing it is told, so the saved 1 has to be played back by hand before
    // finishing tutorial 0 again.
    ON_CALL(profile, GetCurrentTutorial()).WillByDefault(Return(1));
    EXPECT_CALL(profile, SetCurrentTutorial(testing::_)).Times(0);
    controller.UnlockNextTutorial(0);
}

}  // namespace
