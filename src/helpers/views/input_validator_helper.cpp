/*
 * Looks up the tinting view on its own object when waking and hands it to the controller each time
 * the component is enabled.
 */
#include "helpers/views/input_validator_helper.h"

#include "core/kestrane_exception.h"
#include "helpers/views/input_validator_view_helper.h"

namespace varnholt::kestrane::core::stage_helpers {

void InputValidatorHelper::Awake() {
    inputValidatorViewHelper_ = GetComponent<InputValidatorViewHelper>();
    // Past this check the reference is set, which OnEnable relies on when it wraps it without a
    // test.
    if (!inputValidatorViewHelper_)
        throw KestraneException(
            "An Input Valdiator Helper must have an Input Validator View Helper componenet.");
}

void InputValidatorHelper::OnEnable() {
    inputValidatorController_.SetInputValidatorViewHelper(
        base::Ref<IInputValidatorViewHelper>(inputValidatorViewHelper_.Get()));
}

namespace {
const bool registered = ::stage::RegisterComponent<InputValidatorHelper>("InputValidatorHelper");
}

}  // namespace varnholt::kestrane::core::stage_helpers
