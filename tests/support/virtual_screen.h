#pragma once
/// A virtual X screen for tests of real windows: its own Xvfb on a display number that
/// Xvfb picks itself (never a fixed one), optionally with a window manager that draws
/// title bars with close buttons. Everything it starts is stopped when it goes.

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/child_program.h"

namespace testing_support {

class VirtualScreen {
public:
    /// Whether a program is on the PATH.
    static bool Installed(const std::string& program) {
        const char* path = ::getenv("PATH");
        std::stringstream folders(path ? path : "");
        for (std::string folder; std::getline(folders, folder, ':');)
            if (!folder.empty() && ::access((std::filesystem::path(folder) / program).c_str(), X_OK) == 0)
                return true;
        return false;
    }

    explicit VirtualScreen(bool windowManager, std::array<int, 2> size = {1024, 768}) {
        int fds[2];
        if (::pipe(fds) != 0)
            throw std::runtime_error("cannot make a pipe");
        const std::string screen = std::to_string(size[0]) + "x" + std::to_string(size[1]) + "x24";
        xvfb_ = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten",
                       "tcp", "-noreset"},
                      fds[0]);
        ::close(fds[1]);
        std::string number;
        char c;
        while (::read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(fds[0]);
        if (number.empty())
            throw std::runtime_error("Xvfb did not start");
        display_ = ":" + number;
        if (windowManager) {
            wm_ = Spawn({"openbox", "--sm-disable"}, -1, true);
            // The manager is ready once it has made its check window.
            Run("timeout 20 xdotool search --sync --classname openbox >/dev/null");
        }
    }
    VirtualScreen(const VirtualScreen&) = delete;
    VirtualScreen& operator=(const VirtualScreen&) = delete;
    ~VirtualScreen() {
        Stop(wm_);
        Stop(xvfb_);
    }

    /// ":N", for DISPLAY.
    const std::string& Display() const { return display_; }

    /// Runs a shell command on this screen; its standard output. `status` gets the exit code.
    std::string Run(const std::string& command, int* status = nullptr) const {
        return RunLine("DISPLAY=" + display_ + " " + command, status);
    }

private:
    pid_t Spawn(const std::vector<std::string>& args, int closeInChild, bool quiet = false) const {
        const pid_t pid = ::fork();
        if (pid < 0)
            throw std::runtime_error("cannot start " + args[0]);
        if (pid == 0) {
            if (closeInChild >= 0)
                ::close(closeInChild);
            if (quiet) {  // the window manager's notes on its menus are of no use here
                const int null = ::open("/dev/null", O_WRONLY);
                ::dup2(null, 1);
                ::dup2(null, 2);
            }
            if (!display_.empty())
                ::setenv("DISPLAY", display_.c_str(), 1);
            std::vector<char*> argv;
            for (const std::string& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execvp(argv[0], argv.data());
            ::_exit(127);
        }
        return pid;
    }
    static void Stop(pid_t pid) {
        if (pid <= 0)
            return;
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
    }

    std::string display_;
    pid_t xvfb_ = -1;
    pid_t wm_ = -1;
};

}  // namespace testing_support
