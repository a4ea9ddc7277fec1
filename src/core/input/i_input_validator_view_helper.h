#pragma once
/// The tint that tells the player whether the order being given is allowed, and the
/// validator that sets it.

namespace varnholt::kestrane::core {

class IInputValidatorViewHelper {
public:
    virtual ~IInputValidatorViewHelper() = default;
    virtual void Validate() = 0;
    virtual void Invalidate() = 0;
};

class IInputValidatorHelper {
public:
    virtual ~IInputValidatorHelper() = default;
    virtual void ValidateInput() = 0;
    virtual void InvalidateInput() = 0;
};

}  // namespace varnholt::kestrane::core
