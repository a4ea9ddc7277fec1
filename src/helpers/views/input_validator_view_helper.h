#pragma once
/// Tints a move preview: every renderer among its children takes `validColor` or
/// `invalidColor` on its own copy of its materials. It starts valid.

#include "core/input/i_input_validator_view_helper.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

class InputValidatorViewHelper : public ::stage::Component, public IInputValidatorViewHelper {
public:
    static void Describe(::stage::Schema<InputValidatorViewHelper>& schema);

    void Validate() override { Tint(validColor_); }
    void Invalidate() override { Tint(invalidColor_); }

    void Start() override { Validate(); }

private:
    void Tint(::stage::Vec4 color);

    ::stage::Vec4 validColor_{0.3f, 0.85f, 0.4f, 0.6f};
    ::stage::Vec4 invalidColor_{0.9f, 0.2f, 0.15f, 0.6f};
};

}  // namespace varnholt::kestrane::core::stage_helpers
