#pragma once
/// Drives the valid or invalid tint of a move preview through its view.

#include "base/ref.h"
#include "core/input/i_input_validator_view_helper.h"

namespace varnholt::kestrane::core {

class InputValidatorController {
public:
    void SetInputValidatorViewHelper(base::Ref<IInputValidatorViewHelper> view) {
        inputValidatorViewHelper = view;
    }
    /// Both do nothing without a view.
    void Validate();
    void Invalidate();

    base::Ref<IInputValidatorViewHelper> inputValidatorViewHelper;
};

}  // namespace varnholt::kestrane::core
