/*
 * Caches rendered glyphs by face, index and pixel size, copying each new bitmap into one shared
 * pixel buffer. A miss renders the glyph, takes the next spot on the current shelf and derives
 * texture coordinates from it. When no spot is left even at full height, all entries are dropped
 * and packing restarts at the top.
 */
#include "stage/ui/text/glyph_atlas.h"

#include <algorithm>
#include <cstring>

namespace stage::ui {

namespace {
constexpr int kGap = 1;  // keeps neighbours out of each other's filtering
constexpr int kMaxHeight = 4096;
}  // namespace

GlyphAtlas::GlyphAtlas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, 0) {}

std::optional<std::array<int, 2>> GlyphAtlas::Place(int w, int h) {
    if (w + kGap > width_)
        return std::nullopt;
    if (shelfX_ + w + kGap > width_) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    // The width never changes, so doubling the height only appends rows and stored pixels stay
    // put. Growth bumps the generation too, because v coordinates copied out earlier now point at
    // the wrong rows.
    while (shelfY_ + h + kGap > height_) {
        if (height_ * 2 > kMaxHeight)
            return std::nullopt;
        height_ *= 2;
        pixels_.resize(static_cast<std::size_t>(width_) * height_, 0);
        // Existing places keep their pixels, but their v coordinates halve.
        for (auto& [key, entry] : entries_) {
            entry.uv.min.y *= 0.5f;
            entry.uv.max.y *= 0.5f;
        }
        ++generation_;
    }
    std::array<int, 2> at{shelfX_, shelfY_};
    shelfX_ += w + kGap;
    shelfHeight_ = std::max(shelfHeight_, h + kGap);
    return at;
}

void GlyphAtlas::StartOver() {
    entries_.clear();
    std::fill(pixels_.begin(), pixels_.end(), 0);
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    ++generation_;
    ++version_;
}

// The returned reference lasts until a later call starts the atlas over and clears the map, so
// callers copy what they keep.
const GlyphAtlas::Entry& GlyphAtlas::Get(FontLibrary& fonts, FaceId face, std::uint32_t glyph, int pixels) {
    const auto key = std::make_tuple(face, glyph, pixels);
    if (auto it = entries_.find(key); it != entries_.end())
        return it->second;
    fonts.SetPixelSize(face, pixels);
    const GlyphBitmap bitmap = fonts.Render(face, glyph);
    Entry entry;
    if (bitmap.width > 0 && bitmap.height > 0 && bitmap.pixels) {
        auto at = Place(bitmap.width, bitmap.height);
        if (!at) {
            StartOver();
            at = Place(bitmap.width, bitmap.height);
        }
        // A glyph too big even for an emptied atlas is cached as empty, so it is not rendered
        // again.
        if (at) {
            for (int row = 0; row < bitmap.height; ++row)
                std::memcpy(&pixels_[static_cast<std::size_t>((*at)[1] + row) * width_ + (*at)[0]],
                            bitmap.pixels + static_cast<std::ptrdiff_t>(row) * bitmap.pitch,
                            static_cast<std::size_t>(bitmap.width));
            // Read only after Place, which may have doubled height_.
            const float w = static_cast<float>(width_);
            const float h = static_cast<float>(height_);
            entry.uv = {{static_cast<float>((*at)[0]) / w, static_cast<float>((*at)[1]) / h},
                        {static_cast<float>((*at)[0] + bitmap.width) / w,
                         static_cast<float>((*at)[1] + bitmap.height) / h}};
            entry.size = {static_cast<float>(bitmap.width), static_cast<float>(bitmap.height)};
            // With top 10 and height 14 the y offset is -4: the bitmap reaches 4 pixels below the
            // baseline.
            entry.offset = {static_cast<float>(bitmap.left), static_cast<float>(bitmap.top - bitmap.height)};
            entry.empty = false;
            ++version_;
        }
    }
    return entries_.emplace(key, entry).first->second;
}

}  // namespace stage::ui
