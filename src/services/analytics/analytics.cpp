/*
 * Appends events as JSON lines to a local file and answers checks on whether that file can be
 * written. Record formats with Line and writes with Append at once, while CheckDependencies only
 * queues and BeginFrame replies in a later frame. Append and Check hand failures back as texts,
 * and failing_ is kept between records to limit the warnings.
 */
#include "services/analytics/analytics.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <system_error>

#include <fmt/chrono.h>
#include <nlohmann/json.hpp>

#include "stage/storage/storage.h"

namespace services {

namespace {

std::string UtcNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    return fmt::format("{:%Y-%m-%dT%H:%M:%SZ}", utc);
}

}  // namespace

std::string Analytics::Line(std::string_view event, const AnalyticsParameters& parameters,
                            std::string_view time, double gameTime, std::string_view service) {
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    // Each value goes in as its own type, so a number stays a number in the JSON. A name given
    // twice keeps its first place but takes the later value.
    for (const auto& [name, value] : parameters)
        std::visit([&values, &name](const auto& v) { values[name] = v; }, value);
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["event"] = event;
    if (!service.empty())
        line["service"] = service;
    line["time"] = time;
    line["game_time"] = gameTime;
    line["parameters"] = std::move(values);
    // Invalid UTF-8 in a text (a player's name) is replaced rather than lost with the line.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::filesystem::path Analytics::File() {
    return stage_.Get<stage::Storage>().Folders().data / kFolder / kFile;
}

void Analytics::Record(std::string_view event, const AnalyticsParameters& parameters,
                       std::string_view service) {
    std::optional<std::string> failure;
    try {
        const std::string line = Line(event, parameters, UtcNow(), stage_.GetClock().Time(), service) + "\n";
        failure = Append(File(), line);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!failure) {
        ++recorded_;
        failing_ = false;
        return;
    }
    // Three failures in a row log one warning; a success clears failing_, so the next failure is
    // logged again.
    if (!failing_)
        stage_.Log().Warningf("analytics: the event \"{}\" was not recorded: {}", event, *failure);
    failing_ = true;
}

void Analytics::CheckDependencies(std::function<void(const AnalyticsDependencies&)> done) {
    pendingChecks_.push_back({stage_.GetClock().FrameCount(), std::move(done)});
}

void Analytics::BeginFrame() {
    if (pendingChecks_.empty())
        return;
    const std::int64_t frame = stage_.GetClock().FrameCount();
    // Taken out first: an answer may ask again, for a later frame.
    std::vector<PendingCheck> due;
    std::erase_if(pendingChecks_, [&](PendingCheck& check) {
        // A check asked in frame 7 is kept during frame 7 and answered from frame 8 on.
        if (check.frame >= frame)
            return false;
        due.push_back(std::move(check));
        return true;
    });
    for (PendingCheck& check : due) {
        const AnalyticsDependencies answer = Check();
        if (check.done)
            check.done(answer);
    }
}

AnalyticsDependencies Analytics::Check() {
    try {
        const std::filesystem::path file = File();
        std::error_code error;
        std::filesystem::create_directories(file.parent_path(), error);
        if (error)
            return {false, "cannot make " + file.parent_path().string() + ": " + error.message()};
        // Append mode creates a missing file and leaves an existing one's content alone, so the
        // check may leave an empty file behind.
        std::ofstream out(file, std::ios::binary | std::ios::app);
        if (!out)
            return {false, "cannot open " + file.string() + " for appending"};
        return {true, "Available"};
    } catch (const std::exception& e) {
        return {false, e.what()};
    }
}

std::optional<std::string> Analytics::Append(const std::filesystem::path& file, const std::string& line) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error)
        return "cannot make " + file.parent_path().string() + ": " + error.message();
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    // A missing file sets error and skips the rotation. With a limit of 524288, a file of 524200
    // bytes still takes a line of 88 but is rotated before one of 100.
    if (!error && size + line.size() > maximumFileBytes_) {
        std::filesystem::rename(file, file.parent_path() / kRotatedFile, error);
        if (error)
            return "cannot rotate " + file.string() + ": " + error.message();
    }
    // One write of the whole line in append mode: lines of two games sharing the folder
    // do not interleave.
    std::ofstream out(file, std::ios::binary | std::ios::app);
    out.write(line.data(), static_cast<std::streamsize>(line.size()));
    // Flushed before the test, so that a write error held back by buffering shows in the stream's
    // state.
    out.flush();
    if (!out)
        return "cannot write " + file.string();
    return std::nullopt;
}

}  // namespace services
