#pragma once
/// A table of the texts the player reads, in the device's language: keys to texts.

#include <string>

#include "base/event.h"

namespace varnholt::kestrane::core {

/// Raised when a table has read its file: its texts can be looked up.
using LocalizationEventHandler = base::Event<>;

class ILocalizationHelper {
public:
    virtual ~ILocalizationHelper() = default;
    virtual LocalizationEventHandler& OnDownloadComplete() = 0;
    /// The text of the key; the table's missing-text string when it has none.
    virtual std::string GetLocalizedValue(const std::string& key) = 0;
};

}  // namespace varnholt::kestrane::core
