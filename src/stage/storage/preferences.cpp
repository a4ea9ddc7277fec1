/*
 * Keeps typed key-value settings in memory and stores them as one JSON file. The constructor loads
 * the file; getters and setters then work on the map alone, and changes reach the disk when `Save`
 * is called. Changes raise `dirty_`, which tells `Save` whether there is anything to write, and
 * `changes_`. A file that cannot be used is renamed out of the way, and if that fails
 * `saveBlocked_` stops later saves from replacing it.
 */
#include "stage/storage/preferences.h"

#include <cmath>
#include <limits>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "base/atomic_file.h"
#include "base/log.h"

namespace stage {
namespace {
// {"format": 1, "values": {"volume": {"float": 0.5}, "name": {"text": "Ada"}, "runs": {"int": 3}}}
constexpr int kFormat = 1;
using Json = nlohmann::ordered_json;

// Thrown and caught within `Load`, so that a wrong layout ends in `KeepAside` just as a JSON parse
// error does.
struct FormatError {
    std::string why;
};
}  // namespace

Preferences::Preferences(std::filesystem::path file, base::Log& log) : file_(std::move(file)), log_(log) {
    Load();
}

void Preferences::Load() {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) {
        // A missing file without an error is a normal first run and leaves the preferences empty.
        // With an error the file may well be there, so it is treated as damaged.
        if (ec)
            KeepAside(ec.message());
        return;
    }
    std::optional<std::string> text = base::ReadFile(file_);
    if (!text) {
        KeepAside("it cannot be read");
        return;
    }
    try {
        const Json json = Json::parse(*text);
        // The order matters: `value` throws on anything but an object, and the const `[]` may be
        // used only on a key known to exist.
        if (!json.is_object() || json.value("format", 0) != kFormat || !json.contains("values") ||
            !json["values"].is_object())
            throw FormatError{fmt::format("it is not a format {} preferences object", kFormat)};
        // Filled apart from `values_` and moved over at the end, so one bad entry rejects the
        // whole file instead of leaving half of it loaded.
        std::map<std::string, Value, std::less<>> values;
        for (const auto& [key, entry] : json["values"].items()) {
            if (!entry.is_object() || entry.size() != 1)
                throw FormatError{fmt::format("\"{}\" is not one typed value", key)};
            const auto member = entry.begin();
            const std::string& type = member.key();
            const Json& value = member.value();
            // The type name must fit the JSON number: {"int": 3.0} is refused because 3.0 is not
            // an integer in JSON, while {"float": 3} is accepted and becomes 3.0f.
            if (type == "int" && value.is_number_integer() && value.get<std::int64_t>() >= INT32_MIN &&
                value.get<std::int64_t>() <= INT32_MAX)
                values[key] = static_cast<std::int32_t>(value.get<std::int64_t>());
            else if (type == "float" && value.is_number() && std::isfinite(value.get<double>()) &&
                     std::abs(value.get<double>()) <= std::numeric_limits<float>::max())
                values[key] = static_cast<float>(value.get<double>());
            else if (type == "text" && value.is_string())
                values[key] = value.get<std::string>();
            else
                throw FormatError{fmt::format("\"{}\" holds no valid {} value", key, type)};
        }
        values_ = std::move(values);
    } catch (const Json::exception& e) {
        KeepAside(e.what());
    } catch (const FormatError& e) {
        KeepAside(e.why);
    }
}

void Preferences::KeepAside(const std::string& why) {
    std::filesystem::path aside = file_;
    aside += ".corrupt";
    std::error_code ec;
    // Looks for a free name so that earlier damaged copies survive: ".corrupt", then ".corrupt-2",
    // ".corrupt-3" and so on.
    for (int n = 2; std::filesystem::exists(aside, ec) && n < 1000; ++n) {
        aside = file_;
        aside += fmt::format(".corrupt-{}", n);
    }
    std::filesystem::rename(file_, aside, ec);
    if (ec) {
        // The damaged file still holds the real name, so a save would destroy what might be
        // recovered from it.
        saveBlocked_ = true;
        log_.Errorf(
            "preferences file {} is damaged ({}) and could not be moved aside ({}); it is left as it is and "
            "nothing will be saved over it",
            file_.string(), why, ec.message());
        return;
    }
    log_.Errorf("preferences file {} is damaged ({}); kept as {} and starting with empty preferences",
                file_.string(), why, aside.string());
}

bool Preferences::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

// Deleting an absent key changes nothing and so does not cause a write.
void Preferences::DeleteKey(std::string_view key) {
    if (auto it = values_.find(key); it != values_.end()) {
        values_.erase(it);
        dirty_ = true;
        ++changes_;
    }
}

void Preferences::DeleteAll() {
    if (!values_.empty()) {
        dirty_ = true;
        ++changes_;
    }
    values_.clear();
}

// A key stored under another type gives the fallback too: after `SetFloat` with 3, `GetInt` does
// not convert the value. The other getters behave alike.
std::int32_t Preferences::GetInt(std::string_view key, std::int32_t fallback) const {
    auto it = values_.find(key);
    const auto* value = it == values_.end() ? nullptr : std::get_if<std::int32_t>(&it->second);
    return value ? *value : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    const auto* value = it == values_.end() ? nullptr : std::get_if<float>(&it->second);
    return value ? *value : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    const auto* value = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
    return value ? *value : std::string(fallback);
}

// Storing an equal value returns early, leaving `dirty_` and `changes_` alone. Values of different
// types differ, so int 3 over float 3 counts as a change and replaces the type.
void Preferences::Set(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else if (it->second != value) {
        it->second = std::move(value);
    } else {
        return;
    }
    dirty_ = true;
    ++changes_;
}

void Preferences::SetInt(std::string_view key, std::int32_t value) {
    Set(key, value);
}

void Preferences::SetFloat(std::string_view key, float value) {
    // JSON has no form for NaN or infinity, and a NaN would differ from itself in `Set` and count
    // as a change each time.
    if (!std::isfinite(value)) {
        log_.Errorf("preference \"{}\": {} is not a finite number; kept the old value", key, value);
        return;
    }
    Set(key, value);
}

void Preferences::SetString(std::string_view key, std::string value) {
    Set(key, std::move(value));
}

// True means that nothing is left to write, which includes the case of no changes. After a failure
// `dirty_` stays set, so a later call tries again.
bool Preferences::Save() {
    if (!dirty_)
        return true;
    if (saveBlocked_) {
        log_.Errorf("preferences not saved: {} is damaged and was not moved aside", file_.string());
        return false;
    }
    Json values = Json::object();
    for (const auto& [key, value] : values_) {
        // Each value is wrapped under its type name, the shape `Load` expects. Widening a float to
        // double is exact, so it reads back as the same float.
        if (const auto* i = std::get_if<std::int32_t>(&value))
            values[key] = {{"int", *i}};
        else if (const auto* f = std::get_if<float>(&value))
            values[key] = {{"float", static_cast<double>(*f)}};
        else
            values[key] = {{"text", std::get<std::string>(value)}};
    }
    const Json json = {{"format", kFormat}, {"values", std::move(values)}};
    // The `replace` handler puts a substitute character where text is not valid UTF-8; the default
    // handler would throw and lose the whole save.
    if (auto error = base::WriteFileAtomically(
            file_, json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n")) {
        log_.Errorf("preferences not saved: {}", *error);
        return false;
    }
    dirty_ = false;
    return true;
}

}  // namespace stage
