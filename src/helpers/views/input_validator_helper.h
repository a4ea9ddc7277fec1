#pragma once
/// Drives the tint of the `InputValidatorViewHelper` on its own object through an
/// engine-free controller. Waking without that view is a scene fault.

#include "core/input/i_input_validator_view_helper.h"
#include "core/views/input_validator_controller.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

class InputValidatorViewHelper;

class InputValidatorHelper : public ::stage::Component, public IInputValidatorHelper {
public:
    static void Describe(::stage::Schema<InputValidatorHelper>& /*schema*/) {}

    void ValidateInput() override { inputValidatorController_.Validate(); }
    void InvalidateInput() override { inputValidatorController_.Invalidate(); }

    void Awake() override;
    void OnEnable() override;

private:
    InputValidatorController inputValidatorController_;
    base::Ref<InputValidatorViewHelper> inputValidatorViewHelper_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
