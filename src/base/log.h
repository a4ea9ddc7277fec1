#pragma once
/// The log of one stage (or one server). Every message goes to the sinks in order;
/// errors are counted so that tests and tools can fail on one they did not expect.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace base {

enum class LogLevel { Debug, Info, Warning, Error };

std::string_view LogLevelName(LogLevel level);

struct LogRecord {
    LogLevel level = LogLevel::Info;
    std::string message;
};

class Log {
public:
    using Sink = std::function<void(const LogRecord&)>;

    /// Starts with one sink that writes warnings and errors to standard error.
    Log();

    void Write(LogLevel level, std::string message);
    void Debug(std::string message) { Write(LogLevel::Debug, std::move(message)); }
    void Info(std::string message) { Write(LogLevel::Info, std::move(message)); }
    void Warning(std::string message) { Write(LogLevel::Warning, std::move(message)); }
    void Error(std::string message) { Write(LogLevel::Error, std::move(message)); }

    template <class... A>
    void Errorf(fmt::format_string<A...> format, A&&... args) {
        Error(fmt::format(format, std::forward<A>(args)...));
    }
    template <class... A>
    void Infof(fmt::format_string<A...> format, A&&... args) {
        Info(fmt::format(format, std::forward<A>(args)...));
    }
    template <class... A>
    void Warningf(fmt::format_string<A...> format, A&&... args) {
        Warning(fmt::format(format, std::forward<A>(args)...));
    }

    void AddSink(Sink sink) { sinks_.push_back(std::move(sink)); }
    /// Removes every sink, the standard-error one too.
    void ClearSinks() { sinks_.clear(); }
    /// The lowest level that reaches standard error (Warning by default).
    void SetConsoleLevel(LogLevel level) { consoleLevel_ = level; }

    std::size_t ErrorCount() const { return errors_; }
    /// Every error written so far, oldest first (kept for tests and tools).
    const std::vector<std::string>& Errors() const { return errorMessages_; }

private:
    std::vector<Sink> sinks_;
    LogLevel consoleLevel_ = LogLevel::Warning;
    std::size_t errors_ = 0;
    std::vector<std::string> errorMessages_;
};

}  // namespace base
