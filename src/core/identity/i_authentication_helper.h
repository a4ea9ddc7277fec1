#pragma once
/// The platform sign-in as the rest of the game sees it: whether the player is signed
/// in, and who the player is there.

#include <string>

#include "base/event.h"

namespace varnholt::kestrane::core {

/// True after a successful sign-in, false when the player gave it up.
using AuthenticationEventHandler = base::Event<bool>;

class IAuthenticationHelper {
public:
    virtual ~IAuthenticationHelper() = default;
    /// The last sign-in result; false until one.
    virtual bool GetAuthenticated() = 0;
    /// The platform's id of the signed-in player.
    virtual std::string GetUserId() = 0;
    virtual std::string GetUserName() = 0;
    virtual AuthenticationEventHandler& OnAuthenticationComplete() = 0;
};

}  // namespace varnholt::kestrane::core
