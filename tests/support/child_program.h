#pragma once
/// Runs one of our programs as a child process, the way a player's shell would, and
/// keeps what it printed.

#include <stdio.h>
#include <sys/wait.h>

#include <string>

namespace testing_support {

#if defined(__SANITIZE_ADDRESS__)
// The leak checker runs in the child too, and the graphics driver's caches, freed by
// nobody at exit, would be reported with no name to tell them by.
inline constexpr const char* kChildOptions = "ASAN_OPTIONS=detect_leaks=0 ";
#else
inline constexpr const char* kChildOptions = "";
#endif

struct Outcome {
    int status = -1;
    std::string output;  // standard output and error together
};

/// Runs a shell command line; what it printed on standard output, and in `status` its
/// exit code (-1 when it did not exit by itself or could not start).
inline std::string RunLine(const std::string& line, int* status = nullptr) {
    std::string out;
    if (status)
        *status = -1;
    FILE* pipe = ::popen(line.c_str(), "r");
    if (!pipe)
        return out;
    char buffer[256];
    while (size_t n = ::fread(buffer, 1, sizeof buffer, pipe))
        out.append(buffer, n);
    const int result = ::pclose(pipe);
    if (status)
        *status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
    return out;
}

/// Runs `program` with `arguments` after the settings in `environment` (an `env` line,
/// for example "env -u DISPLAY" to keep it off the screen).
inline Outcome RunChild(const std::string& program, const std::string& arguments,
                        const std::string& environment = "env -u DISPLAY -u WAYLAND_DISPLAY") {
    Outcome outcome;
    outcome.output =
        RunLine(environment + " " + kChildOptions + program + " " + arguments + " 2>&1", &outcome.status);
    return outcome;
}

}  // namespace testing_support
