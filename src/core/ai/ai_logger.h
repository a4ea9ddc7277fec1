#pragma once
/// A tree owner's log of its last decision-tree evaluation: the decision and action
/// nodes passed and the notes actions add, in the order written. A debugging aid
/// only; no game rule reads it. The owner clears it right before each evaluation.

#include <string>
#include <vector>

namespace varnholt::kestrane::core {

class AILogger {
public:
    void Clear() { entries_.clear(); }
    void AddEntry(std::string entry) { entries_.push_back(std::move(entry)); }
    const std::vector<std::string>& Entries() const { return entries_; }
    /// Every entry followed by a line break; the empty text when there are none.
    std::string ToString() const;

private:
    std::vector<std::string> entries_;
};

/// The same log without clearing, for code that keeps a running record.
class AILoggingHelper {
public:
    void AddEntry(std::string entry) { entries_.push_back(std::move(entry)); }
    const std::vector<std::string>& Entries() const { return entries_; }
    std::string ToString() const;

private:
    std::vector<std::string> entries_;
};

}  // namespace varnholt::kestrane::core
