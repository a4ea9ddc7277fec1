/*
 * Lets a test script what the player has touched or selected and check which input calls a
 * controller makes. No method has behaviour of its own or forwards to another, so changes of mode,
 * confirmations and cancellations happen only as far as the test scripts them.
 */
#pragma once
/// A mock of the player input, for the controllers that drive or consult it.

#include <gmock/gmock.h>

#include "base/ref.h"
#include "core/input/i_player_input_helper.h"

namespace testing_support {

class MockPlayerInput : public base::Trackable, public ::varnholt::kestrane::core::IPlayerInputHelper {
public:
    MOCK_METHOD(void, Freeze, (), (override));
    MOCK_METHOD(void, Unfreeze, (), (override));
    MOCK_METHOD(base::Ref<::varnholt::kestrane::core::IUnitHelper>, GetTouchedUnit, (), (override));
    MOCK_METHOD(base::Ref<::varnholt::kestrane::core::IUnitHelper>, GetActiveUnit, (), (override));
    MOCK_METHOD(base::Ref<::varnholt::kestrane::core::ITeamHelper>, GetActiveTeam, (), (override));
    // Does not affect GetActiveInputModeId, which keeps returning its scripted or default value.
    MOCK_METHOD(void, SetInputMode, (::varnholt::kestrane::core::PlayerInputModeId), (override));
    MOCK_METHOD(::varnholt::kestrane::core::PlayerInputModeId, GetActiveInputModeId, (), (override));
    MOCK_METHOD(base::Ref<::varnholt::kestrane::core::IInputModeHelper>, GetPlayerInputMode,
                (::varnholt::kestrane::core::PlayerInputModeId), (override));
    MOCK_METHOD(void, HandleInputBegin, (), (override));
    MOCK_METHOD(void, HandleInputEnd, (), (override));
    MOCK_METHOD(void, HandlePlayerInputChanged, (::varnholt::kestrane::core::PlayerInputModeId), (override));
    // Separate from HandleCancelInput, which takes no unit: calling one does not trigger the
    // other, so expectations must name the one the controller uses.
    MOCK_METHOD(void, CancelInputMode, (base::Ref<::varnholt::kestrane::core::IUnitHelper>), (override));
    MOCK_METHOD(void, UpdateInputMode, (base::Ref<::varnholt::kestrane::core::IUnitHelper>), (override));
    MOCK_METHOD(void, ConfirmInputMode, (base::Ref<::varnholt::kestrane::core::IUnitHelper>), (override));
    MOCK_METHOD(void, HandleCancelInput, (), (override));
    MOCK_METHOD(void, HandleConfirmInput, (), (override));
    MOCK_METHOD(void, ShowPlayerInputView, (base::Ref<::varnholt::kestrane::core::IUnitHelper>), (override));
    MOCK_METHOD(void, HidePlayerInputView, (), (override));
    // This and the other event accessors return references, for which gmock has no default. Before
    // a controller subscribes, the test must give each accessor it uses an action such as
    // ReturnRef, on a handler that outlives the controller's use of it.
    MOCK_METHOD(::varnholt::kestrane::core::PlayerSelectedUnitEventHandler&, OnPlayerSelectedUnit, (),
                (override));
    MOCK_METHOD(::varnholt::kestrane::core::PlayerSelectedTeamUnitEventHandler&, OnPlayerSelectedTeamUnit, (),
                (override));
    MOCK_METHOD(::varnholt::kestrane::core::PlayerInputChangedEventHandler&, OnPlayerInputChanged, (),
                (override));
    // Has the same handler type as OnPlayerInputChanged, so give each its own object; with a
    // shared one, raising a change would also reach the cancel subscribers.
    MOCK_METHOD(::varnholt::kestrane::core::PlayerInputChangedEventHandler&, OnPlayerInputCancel, (),
                (override));
    MOCK_METHOD(::varnholt::kestrane::core::PlayerInputBeginEventHandler&, OnPlayerInputBegin, (),
                (override));
    MOCK_METHOD(::varnholt::kestrane::core::PlayerInputEndEventHandler&, OnPlayerInputEnd, (), (override));
};

}  // namespace testing_support
