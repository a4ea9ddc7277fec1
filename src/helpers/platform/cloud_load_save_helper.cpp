/*
 * Listens to the sign-in that sits on the same object and turns its success into the slot's
 * readiness. The stand-alone platform variant at the end refuses both of its calls with an
 * exception.
 */
#include "helpers/platform/cloud_load_save_helper.h"

#include <stdexcept>

#include "helpers/platform/authentication_helper.h"
#include "stage/world/object.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registeredApple = ::stage::RegisterComponent<AppleCloudSaveHelper>("AppleCloudSaveHelper");
const bool registeredOculus = ::stage::RegisterComponent<OculusCloudLoadSave>("OculusCloudLoadSave");
}  // namespace

void CloudLoadSaveHelper::Awake() {
    isReady_ = false;
    authenticationHelper_ = Owner().GetComponent<AuthenticationHelper>();
    // Only the event is heard and GetAuthenticated() is not read, so the sign-in has to complete
    // after this subscription. Without a sign-in on the object the slot stays unready.
    if (authenticationHelper_)
        authenticationHelper_->OnAuthenticationComplete().Add(
            *this, [this](bool authenticated) { HandleAuthenticationComplete(authenticated); });
}

void CloudLoadSaveHelper::HandleAuthenticationComplete(bool authenticated) {
    // A cancelled sign-in reports false and leaves the flag as it is.
    if (authenticated)
        isReady_ = true;
}

void OculusCloudLoadSave::LoadGameData(const std::string&) {
    throw std::logic_error("Cloud saves are not implemented on this platform.");
}

void OculusCloudLoadSave::SaveGameData(const std::string&, const std::vector<std::uint8_t>&) {
    throw std::logic_error("Cloud saves are not implemented on this platform.");
}

}  // namespace varnholt::kestrane::core::stage_helpers
