#pragma once
/// One-channel coverage bitmaps of glyphs, packed in rows into one texture. Glyphs are
/// rendered at the pixel size they are drawn at, so text stays sharp at every screen
/// size; each size of a glyph is a separate entry. When the texture is full it grows
/// (up to 4096 rows), and past that it starts over: `Generation` changes, and
/// whoever kept places from an older generation lays its text out again.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <tuple>
#include <vector>

#include "stage/ui/rect.h"
#include "stage/ui/text/font_library.h"

namespace stage::ui {

class GlyphAtlas {
public:
    struct Entry {
        Rect uv;            // texture coordinates, y down the texture (row 0 is v 0)
        Vec2 size;          // pixels
        Vec2 offset;        // from the pen on the baseline to the bitmap's bottom left, pixels, y up
        bool empty = true;  // a space: nothing to draw
    };

    explicit GlyphAtlas(int width = 1024, int height = 512);

    /// The entry of a glyph at a pixel size, rendering it on first use.
    const Entry& Get(FontLibrary& fonts, FaceId face, std::uint32_t glyph, int pixels);

    int Width() const { return width_; }
    int Height() const { return height_; }
    std::span<const std::uint8_t> Pixels() const { return pixels_; }
    /// Changes whenever pixels change, for uploads.
    std::uint64_t Version() const { return version_; }
    /// Changes when the atlas starts over and every place in it is void.
    std::uint64_t Generation() const { return generation_; }
    /// The coverage at a pixel (row 0 at the top), for painters.
    std::uint8_t At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

private:
    std::optional<std::array<int, 2>> Place(int w, int h);
    void StartOver();

    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
    std::map<std::tuple<FaceId, std::uint32_t, int>, Entry> entries_;
    int shelfY_ = 0;
    int shelfX_ = 0;
    int shelfHeight_ = 0;
    std::uint64_t version_ = 1;
    std::uint64_t generation_ = 1;
};

}  // namespace stage::ui
