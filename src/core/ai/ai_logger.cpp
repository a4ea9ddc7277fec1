/*
 * Both logs build their text through one shared helper, which ends every entry with a line break,
 * the last one included.
 */
#include "core/ai/ai_logger.h"

namespace varnholt::kestrane::core {

namespace {
std::string JoinLines(const std::vector<std::string>& entries) {
    std::string text;
    for (const std::string& entry : entries) {
        text += entry;
        text += '\n';
    }
    return text;
}
}  // namespace

std::string AILogger::ToString() const {
    return JoinLines(entries_);
}
std::string AILoggingHelper::ToString() const {
    return JoinLines(entries_);
}

}  // namespace varnholt::kestrane::core
