#pragma once
/// A sign-in and a cloud slot that answer when the test says so, for the profile's
/// binary store: `SignIn::Answer(true)` reports a sign-in, and the slot keeps what it
/// was sent and answers a read with `Answer(bytes)`.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "helpers/platform/authentication_helper.h"
#include "helpers/platform/cloud_load_save_helper.h"
#include "stage/world/schema.h"

namespace sign_in_fakes {

namespace stage_helpers = varnholt::kestrane::core::stage_helpers;

/// A sign-in without a panel; it answers only when told.
class SignIn : public stage_helpers::AuthenticationHelper {
public:
    static void Describe(stage::Schema<SignIn>& schema) { DescribeAuthentication(schema); }
    void Awake() override {}
    void Start() override {}
    void OnDestroy() override {}
    void Answer(bool authenticated) { HandleAuthenticationComplete(authenticated); }
};

/// One slot's bytes, every load asked for and every save sent.
class CloudSlot : public stage_helpers::CloudLoadSaveHelper {
public:
    static void Describe(stage::Schema<CloudSlot>& schema) { DescribeCloudLoadSave(schema); }
    void LoadGameData(const std::string& filename) override { loads.push_back(filename); }
    void SaveGameData(const std::string& filename, const std::vector<std::uint8_t>& saveData) override {
        saves.push_back({filename, saveData});
    }
    /// Answers the read with these bytes; empty ones come from a slot never saved when
    /// `read`, else from a slot that could not be read.
    void Answer(const std::vector<std::uint8_t>& bytes, bool read = false) {
        HandleLoadGameDataComplete(bytes, read);
    }

    struct Save {
        std::string filename;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<std::string> loads;
    std::vector<Save> saves;
};

inline const bool signInRegistered = stage::RegisterComponent<SignIn>("TestSignIn");
inline const bool cloudSlotRegistered = stage::RegisterComponent<CloudSlot>("TestCloudSlot");

}  // namespace sign_in_fakes
