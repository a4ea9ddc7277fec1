#pragma once
/// The player's small settings: named whole numbers, decimals and texts, in one file.
///
/// A key holds one value; setting it with another type replaces it. Reading an absent
/// key, or one that holds another type, gives the caller's fallback. Texts are UTF-8 (bytes that
/// are not are saved as replacement characters). Changes live in
/// memory until `Save`, which writes the whole file atomically (temporary file, checked,
/// synced, renamed), so a crash leaves either the old file or the new one.
///
/// A file that cannot be read as preferences is never overwritten: it is logged as an
/// error that names it, renamed aside ("preferences.json.corrupt", then ".corrupt-2"...),
/// and the store starts empty.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace base {
class Log;
}

namespace stage {

class Preferences {
public:
    /// Loads `file`; an absent file gives an empty store. Errors go to `log`, which must
    /// outlive the store.
    Preferences(std::filesystem::path file, base::Log& log);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    void SetInt(std::string_view key, std::int32_t value);
    /// A NaN or an infinity is refused with a logged error; the key keeps its old value.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string value);

    /// Writes the file when something changed since the last save. False, with an error
    /// logged, when the file could not be written; the changes stay to be saved again.
    bool Save();
    bool HasUnsavedChanges() const { return dirty_; }
    /// Counts every change ever made, so a caller can tell a new change from an old one.
    std::uint64_t ChangeCount() const { return changes_; }
    const std::filesystem::path& File() const { return file_; }

private:
    using Value = std::variant<std::int32_t, float, std::string>;
    void Load();
    void KeepAside(const std::string& why);
    void Set(std::string_view key, Value value);

    std::filesystem::path file_;
    base::Log& log_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
    std::uint64_t changes_ = 0;
    // Set when a damaged file could not be moved aside: saving would destroy it.
    bool saveBlocked_ = false;
};

}  // namespace stage
