#pragma once
/// Reading the bake tool's short text sources: one statement a line, words separated by
/// blanks, `#` starts a comment. Every fault names the file and the line, so an artist
/// can find it: "content/models/rifleman.model:12: 'radius' needs a number".

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace bake {

/// A source that cannot be baked; what() is "FILE:LINE: MESSAGE" (or "FILE: MESSAGE").
class BakeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One statement: its words and where it stands.
class SourceLine {
public:
    SourceLine(std::string_view file, int number, std::vector<std::string> words);

    int Number() const { return number_; }
    /// The first word, which says what the line is.
    const std::string& Keyword() const { return words_.front(); }
    bool AtEnd() const { return next_ >= words_.size(); }
    /// The next word; a fault when there is none.
    std::string Word(std::string_view what);
    std::string Peek() const { return AtEnd() ? std::string() : words_[next_]; }
    double Number(std::string_view what);
    /// A number that must be above zero.
    double Positive(std::string_view what);
    int Integer(std::string_view what);
    std::array<double, 3> Vector(std::string_view what);
    /// Faults when words are left over.
    void End();

    [[noreturn]] void Fail(std::string_view message) const;

private:
    std::string file_;
    int number_;
    std::vector<std::string> words_;
    std::size_t next_ = 1;
};

/// Splits a source into its statements, skipping blank lines and comments.
std::vector<SourceLine> SplitLines(std::string_view file, std::string_view text);

/// The whole file; a fault naming it when it cannot be read.
std::string ReadFile(const std::string& path);

}  // namespace bake
