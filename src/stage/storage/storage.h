#pragma once
/// The player's files on one stage: the folders, the preferences and the packaged files.
///
/// The program sets the folders from its flags before anything is read; otherwise they
/// follow XDG on first use. Preferences load from "preferences.json" in the settings
/// folder on first use, are saved at the end of every frame in which they changed, and
/// once more when the stage goes. A save that fails is logged and tried again after the
/// next change, not every frame.

#include <cstdint>
#include <optional>

#include "stage/storage/packaged_files.h"
#include "stage/storage/preferences.h"
#include "stage/storage/user_folders.h"
#include "stage/world/stage.h"

namespace stage {

class Storage final : public Module {
public:
    explicit Storage(Stage& stage) : stage_(stage) {}
    ~Storage() override;

    /// Points the stage at these folders and reads the preferences from them. Preferences
    /// already open are saved where they were first.
    void SetFolders(UserFolders folders);
    /// Throws `StorageError` when none were set and the environment names no home.
    const UserFolders& Folders();

    Preferences& GetPreferences();
    /// The packaged files under the folders' packaged root, or the content root's
    /// "packaged" folder when the folders name none.
    const PackagedFiles& Packaged();

    void EndFrame() override;

    static constexpr const char* kPreferencesFile = "preferences.json";

private:
    Stage& stage_;
    std::optional<UserFolders> folders_;
    std::optional<Preferences> preferences_;
    std::optional<PackagedFiles> packaged_;
    std::uint64_t lastSaveTried_ = 0;
};

}  // namespace stage
