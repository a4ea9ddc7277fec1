/*
 * Runs cloud loads and saves as a small state machine around an asynchronous open. Both requests
 * note the wanted operation in loadSaveId_ and open the slot; HandleOpenComplete reads that field
 * to decide whether the answer goes to the listeners or the slot is committed with saveData_. A
 * save that arrives during a load is parked in waitingSave_ and goes through SaveGameData again
 * after the load's event.
 */
#include "helpers/platform/gpgs_cloud_load_save_helper.h"

#include <chrono>
#include <ctime>

#include <fmt/format.h>

#include "services/games/games.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registeredGpgsCloud =
    ::stage::RegisterComponent<GPGSCloudLoadSaveHelper>("GPGSCloudLoadSaveHelper");

/// The device's local date and time, as "2026-12-30 14:05:09".
std::string LocalNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}
}  // namespace

// With 3600 seconds read from the slot when the clock stood at 20, a call at 80 gives 3600 + 60 =
// 3660. Before the first answer both fields are 0, so the result is the clock's own reading.
double GPGSCloudLoadSaveHelper::GetTotalPlayTime() const {
    return totalPlayTime_ + (GetStage().GetClock().UnscaledTime() - totalPlayTimeAt_);
}

void GPGSCloudLoadSaveHelper::LoadGameData(const std::string& filename) {
    loadSaveId_ = LoadSaveId::Load;
    loadInFlight_ = true;
    OpenSlot(filename);
}

void GPGSCloudLoadSaveHelper::SaveGameData(const std::string& filename,
                                           const std::vector<std::uint8_t>& saveData) {
    // A second save during the same load replaces the first, so only the newest bytes are kept.
    if (loadInFlight_) {
        // The load's answer is what the start-up waits for: this save goes after it.
        waitingSave_ = std::pair{filename, saveData};
        return;
    }
    loadSaveId_ = LoadSaveId::Save;
    saveData_ = saveData;
    OpenSlot(filename);
}

void GPGSCloudLoadSaveHelper::OpenSlot(const std::string& filename) {
    GetStage().Get<services::Games>().OpenSavedGame(
        filename,
        [self = base::Ref<GPGSCloudLoadSaveHelper>(this), filename](wire::GamesResult<wire::SavedGame> r) {
            if (!self)
                return;
            if (r.Ok())
                self->HandleOpenComplete(true, filename, std::move(r.Value().data),
                                         r.Value().metadata.playedSeconds);
            else
                self->HandleOpenComplete(false, filename, {}, 0);
        });
}

void GPGSCloudLoadSaveHelper::HandleOpenComplete(bool success, const std::string& filename,
                                                 std::vector<std::uint8_t> data, double playedSeconds) {
    if (!success) {
        // Noted before the flag is cleared, because the flag must already be down when the event
        // is raised: a listener that saves from inside it then opens the slot instead of being
        // parked.
        const bool answersLoad = loadInFlight_;
        loadInFlight_ = false;
        HandleLoadGameDataComplete({});
        if (answersLoad)
            RunWaitingSave();
        return;
    }
    switch (loadSaveId_) {
        case LoadSaveId::Load:
            // Both halves of the base change together and before the event, so a listener that
            // asks for the played time already gets it counted from the slot's value.
            totalPlayTime_ = playedSeconds;
            totalPlayTimeAt_ = GetStage().GetClock().UnscaledTime();
            // The open has already brought the bytes, so the read step follows at once and as a
            // success.
            HandleReadComplete(true, std::move(data));
            break;
        case LoadSaveId::Save:
            Commit(filename);
            break;
        case LoadSaveId::Unknown:
            break;
    }
}

void GPGSCloudLoadSaveHelper::HandleReadComplete(bool success, std::vector<std::uint8_t> data) {
    if (success) {
        // Idle first, so that a save asked for inside the event goes ahead.
        saveData_.clear();
        loadSaveId_ = LoadSaveId::Unknown;
        loadInFlight_ = false;
        HandleLoadGameDataComplete(data, true);
    } else {
        loadInFlight_ = false;
        HandleLoadGameDataComplete({});
    }
    RunWaitingSave();
}

void GPGSCloudLoadSaveHelper::RunWaitingSave() {
    if (!waitingSave_)
        return;
    // Emptied before the call, because a listener may have started another load inside the event.
    // SaveGameData then parks this save again, and a reset after the call would throw it away.
    auto [filename, bytes] = std::move(*waitingSave_);
    waitingSave_.reset();
    SaveGameData(filename, bytes);
}

void GPGSCloudLoadSaveHelper::Commit(const std::string& filename) {
    const double playedSeconds = GetTotalPlayTime();
    wire::SavedGameMetadata metadata{filename, playedSeconds, "Saved game at " + LocalNow()};
    GetStage().Get<services::Games>().CommitSavedGame(
        metadata, saveData_,
        [self = base::Ref<GPGSCloudLoadSaveHelper>(this),
         playedSeconds](wire::GamesResult<wire::SavedGameMetadata> r) {
            // A failed commit leaves the base untouched, so played time goes on counting from the
            // last good answer.
            if (!self || !r.Ok())
                return;
            self->saveData_.clear();
            self->loadSaveId_ = LoadSaveId::Unknown;
            self->totalPlayTime_ = playedSeconds;
            self->totalPlayTimeAt_ = self->GetStage().GetClock().UnscaledTime();
        });
}

}  // namespace varnholt::kestrane::core::stage_helpers
