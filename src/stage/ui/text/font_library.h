#pragma once
/// The faces text is drawn with: loaded once per stage from files, found by family and
/// style through the system's font configuration, with fallback faces for characters
/// the chosen face lacks. A face is an opaque number here so that no header shows the
/// font libraries.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace stage::ui {

/// A font that cannot be found or read; the message names the file or family.
class FontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using FaceId = std::uint32_t;

struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;                          // pixels from the pen to the bitmap's left edge
    int top = 0;                           // pixels from the baseline up to the bitmap's top edge
    const std::uint8_t* pixels = nullptr;  // rows top first; valid until the next call
    int pitch = 0;
};

struct FaceMetrics {
    float ascender = 0;   // pixels above the baseline
    float descender = 0;  // pixels below it (positive)
    float lineHeight = 0;
};

class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// Loads a font file (once); throws `FontError` naming the file when it is missing
    /// or not a font.
    FaceId LoadFile(const std::filesystem::path& file);
    /// The installed face of a family and style ("Inter", "Semi Bold"); throws
    /// `FontError` naming them when no installed face has that family.
    FaceId FindFamily(std::string_view family, std::string_view style);
    /// A face that has `codepoint`, preferring `primary`; `primary` when none has it.
    FaceId FaceFor(FaceId primary, char32_t codepoint);
    bool HasGlyph(FaceId face, char32_t codepoint);

    /// Sets the pixel size later calls on `face` work at.
    void SetPixelSize(FaceId face, int pixels);
    FaceMetrics Metrics(FaceId face);
    /// Renders one glyph (by glyph index) at the face's current pixel size.
    GlyphBitmap Render(FaceId face, std::uint32_t glyph);

    /// Shapes `text` (UTF-8) in one face at its current size. Each glyph gets its index,
    /// the byte offset in `text` of the character it came from, and its advance and
    /// offset in pixels.
    struct Shaped {
        std::uint32_t glyph;
        std::uint32_t cluster;
        float advance;
        float offsetX;
        float offsetY;
    };
    void Shape(FaceId face, std::string_view text, std::uint32_t clusterBase, std::vector<Shaped>& out);

    const std::string& FileOf(FaceId face) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace stage::ui
