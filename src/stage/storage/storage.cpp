/*
 * Opens the preferences and packaged files lazily, both from the folders that `Folders` settles
 * once. `EndFrame` saves changes as they come; the destructor and `SetFolders` save what is left.
 */
#include "stage/storage/storage.h"

namespace stage {

Storage::~Storage() {
    if (preferences_)
        preferences_->Save();
}

void Storage::SetFolders(UserFolders folders) {
    if (preferences_)
        preferences_->Save();
    // Dropped before the folders change, so the next use reopens from the new ones. References
    // handed out earlier end here.
    preferences_.reset();
    packaged_.reset();
    // The new store counts from 0; an old 3 kept here would hold back its third change.
    lastSaveTried_ = 0;
    folders_ = std::move(folders);
    // Read now, at start, so a damaged file is reported before the game relies on it.
    GetPreferences();
}

const UserFolders& Storage::Folders() {
    if (!folders_)
        folders_ = UserFolders::Resolve({});
    return *folders_;
}

Preferences& Storage::GetPreferences() {
    if (!preferences_)
        preferences_.emplace(Folders().settings / kPreferencesFile, stage_.Log());
    return *preferences_;
}

const PackagedFiles& Storage::Packaged() {
    if (!packaged_) {
        const UserFolders& folders = Folders();
        packaged_.emplace(folders.packaged.empty() ? stage_.Options().contentRoot / "packaged"
                                                   : folders.packaged);
    }
    return *packaged_;
}

void Storage::EndFrame() {
    if (preferences_ && preferences_->HasUnsavedChanges() && preferences_->ChangeCount() != lastSaveTried_) {
        // Noted before the outcome is known: if change 5 fails to save, 5 equals 5 until change 6
        // arrives.
        lastSaveTried_ = preferences_->ChangeCount();
        preferences_->Save();
    }
}

}  // namespace stage
