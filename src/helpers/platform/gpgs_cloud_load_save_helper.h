#pragma once
/// The cloud slot in use: the profile's saved game in our games service. One pending
/// operation at a time: a load opens the slot and reads it; a save opens it and commits
/// the bytes with the played time and "Saved game at " and the local date and time.
/// A failed open or read answers a load, or a save's open, with empty bytes; a failed
/// commit is silent (the profile's next save tries again).
///
/// A save asked for while a load is under way waits until that load has answered (the
/// start-up waits for the load's one answer, which a save must not take over). When a
/// read succeeds the slot goes idle before it raises `OnLoadComplete`, so a save asked
/// for from inside that event goes ahead.
///
/// The played time written is the one read from the slot plus the real seconds the
/// game has run since, so the service's rule (the longest played time is kept) prefers
/// the copy that has been played on longest.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "helpers/platform/cloud_load_save_helper.h"

namespace varnholt::kestrane::core::stage_helpers {

class GPGSCloudLoadSaveHelper : public CloudLoadSaveHelper {
public:
    static void Describe(::stage::Schema<GPGSCloudLoadSaveHelper>& schema) { DescribeCloudLoadSave(schema); }

    void LoadGameData(const std::string& filename) override;
    void SaveGameData(const std::string& filename, const std::vector<std::uint8_t>& saveData) override;

    LoadSaveId GetLoadSaveId() const { return loadSaveId_; }
    /// Seconds of played time the next commit writes.
    double GetTotalPlayTime() const;

private:
    void OpenSlot(const std::string& filename);
    void HandleOpenComplete(bool success, const std::string& filename, std::vector<std::uint8_t> data,
                            double playedSeconds);
    void Commit(const std::string& filename);
    void HandleReadComplete(bool success, std::vector<std::uint8_t> data);
    void RunWaitingSave();

    LoadSaveId loadSaveId_ = LoadSaveId::Unknown;
    std::vector<std::uint8_t> saveData_;
    /// From a load's request to its one answer.
    bool loadInFlight_ = false;
    /// Seconds of played time of the slot as last read or committed, and the real time
    /// of that answer; the next commit adds the time the game has run since.
    double totalPlayTime_ = 0;
    double totalPlayTimeAt_ = 0;
    /// A save asked for during a load: its file and bytes.
    std::optional<std::pair<std::string, std::vector<std::uint8_t>>> waitingSave_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
