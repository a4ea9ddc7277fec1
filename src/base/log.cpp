/*
 * Passes each message to the sinks and keeps a tally of the errors. The constructor's console sink
 * reads its level at every message, so a changed level applies from the next one.
 */
#include "base/log.h"

#include <cstdio>

namespace base {

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

Log::Log() {
    sinks_.push_back([this](const LogRecord& record) {
        if (record.level < consoleLevel_)
            return;
        std::fprintf(stderr, "%s: %s\n", std::string(LogLevelName(record.level)).c_str(),
                     record.message.c_str());
    });
}

void Log::Write(LogLevel level, std::string message) {
    LogRecord record{level, std::move(message)};
    // Booked before the sinks run. The count goes on past the stored texts: 1500 errors count as
    // 1500, with the first 1000 kept.
    if (level == LogLevel::Error) {
        ++errors_;
        if (errorMessages_.size() < 1000)
            errorMessages_.push_back(record.message);
    }
    for (const Sink& sink : sinks_)
        sink(record);
}

}  // namespace base
