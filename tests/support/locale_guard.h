#pragma once
/// Sets the process's locale variables for one test and puts the old ones back after.

#include <array>
#include <cstdlib>
#include <optional>
#include <string>

namespace testing_support {

class LocaleGuard {
public:
    /// LC_ALL set to `locale` (empty: unset), LC_MESSAGES and LANG unset.
    explicit LocaleGuard(const std::string& locale) {
        for (std::size_t i = 0; i < kNames.size(); ++i) {
            if (const char* value = std::getenv(kNames[i]))
                saved_[i] = value;
            unsetenv(kNames[i]);
        }
        if (!locale.empty())
            setenv("LC_ALL", locale.c_str(), 1);
    }
    LocaleGuard(const LocaleGuard&) = delete;
    LocaleGuard& operator=(const LocaleGuard&) = delete;
    ~LocaleGuard() {
        for (std::size_t i = 0; i < kNames.size(); ++i) {
            if (saved_[i])
                setenv(kNames[i], saved_[i]->c_str(), 1);
            else
                unsetenv(kNames[i]);
        }
    }

private:
    static constexpr std::array<const char*, 3> kNames{"LC_ALL", "LC_MESSAGES", "LANG"};
    std::array<std::optional<std::string>, 3> saved_;
};

}  // namespace testing_support
