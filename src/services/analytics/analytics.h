#pragma once
/// The game's analytics: events recorded to a file in the player's data folder, one
/// JSON object a line, and sent nowhere. The file is bounded: when a line would take it
/// past `MaximumFileBytes` it becomes "events.1.jsonl" (replacing the one before) and a
/// new "events.jsonl" begins, so the two never hold much more than twice that.
///
///     {"event": "game_started", "service": "beacon", "time": "2026-12-29T17:40:02Z",
///      "game_time": 12.5, "parameters": {"game_id": "...", "campaign_id": 0, "mission_id": 0}}
///
/// "service" names the reporter an event stands for when the game keeps two apart (the
/// stage's own game events and the beacon's), and is left out otherwise. "time" is the
/// wall-clock time in UTC, "game_time" the stage's game seconds. Parameters keep the
/// order they were given in. A file that cannot be written costs a warning in the log,
/// once until a write works again; the game never hears of it.
///
/// `CheckDependencies` asks whether events can be kept at all (the folder can be made
/// and the file opened for appending); the answer comes on the main thread at the start
/// of a later frame than the one that asked, never at once.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "stage/world/stage.h"

namespace services {

using AnalyticsValue = std::variant<std::string, std::int64_t, double, bool>;
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

/// The answer to a dependency check: "Available", or what stands in the way.
struct AnalyticsDependencies {
    bool available = false;
    std::string status;
};

class Analytics final : public stage::Module {
public:
    explicit Analytics(stage::Stage& stage) : stage_(stage) {}

    static constexpr const char* kFolder = "analytics";
    static constexpr const char* kFile = "events.jsonl";
    static constexpr const char* kRotatedFile = "events.1.jsonl";
    static constexpr std::uintmax_t kDefaultMaximumFileBytes = 512 * 1024;

    /// Appends one event. Never throws and never reports a failure back.
    void Record(std::string_view event, const AnalyticsParameters& parameters = {},
                std::string_view service = {});
    /// Checks that events can be kept; `done` hears the answer in a later frame.
    void CheckDependencies(std::function<void(const AnalyticsDependencies&)> done);
    /// Answers the checks asked in earlier frames.
    void BeginFrame() override;

    /// The file events go to: "analytics/events.jsonl" in the data folder.
    std::filesystem::path File();
    std::uintmax_t MaximumFileBytes() const { return maximumFileBytes_; }
    void SetMaximumFileBytes(std::uintmax_t bytes) { maximumFileBytes_ = bytes; }
    /// Events written since the stage began.
    std::uint64_t RecordedCount() const { return recorded_; }

    /// One event as its file line (without the line break).
    static std::string Line(std::string_view event, const AnalyticsParameters& parameters,
                            std::string_view time, double gameTime, std::string_view service = {});

private:
    /// Empty on success, else what went wrong.
    std::optional<std::string> Append(const std::filesystem::path& file, const std::string& line);
    AnalyticsDependencies Check();

    struct PendingCheck {
        std::int64_t frame = 0;
        std::function<void(const AnalyticsDependencies&)> done;
    };

    stage::Stage& stage_;
    std::uintmax_t maximumFileBytes_ = kDefaultMaximumFileBytes;
    std::uint64_t recorded_ = 0;
    bool failing_ = false;
    std::vector<PendingCheck> pendingChecks_;
};

}  // namespace services
