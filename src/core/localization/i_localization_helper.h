#pragma once
/// A table of the texts the player reads, in the device's language: keys to texts.

#include <string>

namespace varnholt::kestrane::core {

class ILocalizationHelper {
public:
    virtual ~ILocalizationHelper() = default;
    /// The text of the key; the table's missing-text string when it has none.
    virtual std::string GetLocalizedValue(const std::string& key) = 0;
};

}  // namespace varnholt::kestrane::core
