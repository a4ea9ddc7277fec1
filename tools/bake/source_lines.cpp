/*
 * Splits a source into statements and hands out their words one at a time, checked as they go.
 * SplitLines makes one SourceLine for each line that has words; a reader then pulls the arguments
 * in order through a cursor that only moves forward, and calls End to refuse leftovers. Faults in
 * a statement leave through Fail as an exception, so a returned value has passed its checks.
 */
#include "source_lines.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

namespace bake {

SourceLine::SourceLine(std::string_view file, int number, std::vector<std::string> words)
    : file_(file), number_(number), words_(std::move(words)) {}

void SourceLine::Fail(std::string_view message) const {
    throw BakeError(fmt::format("{}:{}: {}", file_, number_, message));
}

// The cursor starts at 1, past the keyword, and moves only when a word is handed out.
std::string SourceLine::Word(std::string_view what) {
    if (AtEnd())
        Fail(fmt::format("'{}' needs {}", Keyword(), what));
    return words_[next_++];
}

double SourceLine::Number(std::string_view what) {
    const std::string word = Word(what);
    double value = 0;
    const char* end = word.data() + word.size();
    auto [ptr, error] = std::from_chars(word.data(), end, value);
    // from_chars stops at the first character it cannot use, so '12px' leaves ptr short of end. It
    // also accepts 'inf' and 'nan', which isfinite refuses.
    if (error != std::errc() || ptr != end || !std::isfinite(value))
        Fail(fmt::format("'{}' needs a number for {}, not '{}'", Keyword(), what, word));
    return value;
}

double SourceLine::Positive(std::string_view what) {
    const double value = Number(what);
    if (!(value > 0))
        Fail(fmt::format("'{}' needs {} above zero, not {}", Keyword(), what, value));
    return value;
}

int SourceLine::Integer(std::string_view what) {
    const double value = Number(what);
    // The bound keeps the value inside a 32-bit int, so the cast is exact; '3.0' and '1e3' pass as
    // whole.
    if (value != std::floor(value) || std::fabs(value) > 1e9)
        Fail(fmt::format("'{}' needs a whole number for {}, not {}", Keyword(), what, value));
    return static_cast<int>(value);
}

std::array<double, 3> SourceLine::Vector(std::string_view what) {
    // Braces evaluate left to right, so the words are taken in the order they stand.
    return {Number(what), Number(what), Number(what)};
}

void SourceLine::End() {
    if (!AtEnd())
        Fail(fmt::format("'{}' does not expect '{}'", Keyword(), words_[next_]));
}

std::vector<SourceLine> SplitLines(std::string_view file, std::string_view text) {
    std::vector<SourceLine> lines;
    int number = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Blank lines count too, so the numbers in faults match the file.
        ++number;
        if (std::size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        std::vector<std::string> words;
        std::size_t i = 0;
        while (i < line.size()) {
            // '\r' is a blank here because ReadFile opens in binary, and CRLF line ends would
            // otherwise stick to the last word.
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
                ++i;
            std::size_t j = i;
            while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r')
                ++j;
            if (j > i)
                words.emplace_back(line.substr(i, j - i));
            i = j;
        }
        if (!words.empty())
            lines.emplace_back(file, number, std::move(words));
        start = end + 1;
    }
    return lines;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw BakeError(fmt::format("{}: cannot be read", path));
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
        throw BakeError(fmt::format("{}: cannot be read", path));
    return std::move(text).str();
}

}  // namespace bake
