#pragma once
/// The cloud copy of the profile: one named slot of bytes in our games service's saved
/// games, usable once the sign-in on the same object has succeeded. The binary profile
/// store asks it to load or save the slot and listens to `OnLoadComplete`; which copy
/// wins is the store's decision. Every load ends in exactly one `OnLoadComplete`, with
/// empty bytes when nothing could be read, because the start-up waits for it.
///
/// The variant in use, `GPGSCloudLoadSaveHelper`, sits beside this file.

#include <cstdint>
#include <string>
#include <vector>

#include "base/event.h"
#include "base/ref.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

class AuthenticationHelper;

/// The bytes of a load; empty when the slot could not be opened or read.
using CloudLoadSaveEventHandler = base::Event<const std::vector<std::uint8_t>&>;

/// The pending operation of a slot.
enum class LoadSaveId { Unknown = -1, Load = 0, Save = 1 };

class CloudLoadSaveHelper : public ::stage::Component {
public:
    template <class T>
    static void DescribeCloudLoadSave(::stage::Schema<T>&) {}

    /// Finds the sign-in on its own object and listens to it for the whole life of the
    /// component.
    void Awake() override;

    virtual void LoadGameData(const std::string& filename) = 0;
    virtual void SaveGameData(const std::string& filename, const std::vector<std::uint8_t>& saveData) = 0;
    /// True once the sign-in on the same object has succeeded; never false again.
    bool IsReady() const { return isReady_; }

    /// True while `OnLoadComplete` hands out bytes that a read brought back, also when they
    /// are empty because the slot was never saved; false when the open or the read failed.
    /// A listener tells a new slot from one that could not be read by it.
    bool LastLoadRead() const { return lastLoadRead_; }

    CloudLoadSaveEventHandler OnLoadComplete;

protected:
    void HandleLoadGameDataComplete(const std::vector<std::uint8_t>& gameData, bool read = false) {
        lastLoadRead_ = read;
        OnLoadComplete.Raise(gameData);
    }

private:
    void HandleAuthenticationComplete(bool authenticated);

    base::Ref<AuthenticationHelper> authenticationHelper_;
    bool isReady_ = false;
    bool lastLoadRead_ = false;
};

/// Keeps nothing: loads answer nothing, saves are dropped.
class AppleCloudSaveHelper : public CloudLoadSaveHelper {
public:
    static void Describe(::stage::Schema<AppleCloudSaveHelper>& schema) { DescribeCloudLoadSave(schema); }
    void LoadGameData(const std::string&) override {}
    void SaveGameData(const std::string&, const std::vector<std::uint8_t>&) override {}
};

/// Not available on this platform: both calls throw.
class OculusCloudLoadSave : public CloudLoadSaveHelper {
public:
    static void Describe(::stage::Schema<OculusCloudLoadSave>& schema) { DescribeCloudLoadSave(schema); }
    void LoadGameData(const std::string& filename) override;
    void SaveGameData(const std::string& filename, const std::vector<std::uint8_t>& saveData) override;
};

}  // namespace varnholt::kestrane::core::stage_helpers
