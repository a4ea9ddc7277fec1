/*
 * Passes each valid or invalid verdict straight to the stored view and keeps no record of the last
 * one.
 */
#include "core/views/input_validator_controller.h"

namespace varnholt::kestrane::core {

void InputValidatorController::Validate() {
    if (inputValidatorViewHelper)
        inputValidatorViewHelper->Validate();
}

void InputValidatorController::Invalidate() {
    if (inputValidatorViewHelper)
        inputValidatorViewHelper->Invalidate();
}

}  // namespace varnholt::kestrane::core
