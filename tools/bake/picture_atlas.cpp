/*
 * Places every picture on one square sheet and writes the JSON that tells where each lies.
 * PackAtlas first checks names and collects sizes, then finds a sheet size that holds all the
 * rectangles, and only then draws the pictures and copies them in, so a set that does not fit
 * costs no drawing. Rectangle ids are indices into the input and link a place back to its picture.
 * EncodePng turns the finished sheet, or any raster, into PNG bytes.
 */
#include "picture_atlas.h"

#include <stb/stb_image_write.h>
#include <stb/stb_rect_pack.h>

#include <algorithm>
#include <cmath>
#include <set>

#include <fmt/format.h>

namespace bake {

namespace {

constexpr int kGap = 8;  // pixels between pictures: clean down to the third mipmap
constexpr int kLargest = 4096;

// Names are written into the JSON below without escaping, so quotes and backslashes must not get
// through. An empty name is refused as well.
bool IsSpriteName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

// Turns sides in units into whole sheet pixels: 6 units at a scale of 1.5 become 9.
std::string Sides(const std::array<double, 4>& units, double scale) {
    return fmt::format("[{}, {}, {}, {}]", std::lround(units[0] * scale), std::lround(units[1] * scale),
                       std::lround(units[2] * scale), std::lround(units[3] * scale));
}

}  // namespace

Atlas PackAtlas(const std::vector<PictureSource>& pictures, const std::string& pictureName) {
    std::set<std::string> names;
    std::vector<stbrp_rect> rects;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const PictureSource& p = pictures[i];
        if (!IsSpriteName(p.name))
            throw BakeError(
                fmt::format("{}: a picture's name is lower-case letters, digits, '_' and '-'", p.file));
        if (!names.insert(p.name).second)
            throw BakeError(fmt::format("{}: another picture is named '{}' too", p.file, p.name));
        stbrp_rect r{};
        r.id = static_cast<int>(i);
        // The gap is reserved as part of the rectangle, half on each side. A 100 x 50 picture
        // takes 108 x 58; placed at 0, 0 it is drawn from 4, 4, so it also keeps 4 pixels from the
        // sheet's edge.
        r.w = p.PixelWidth() + kGap;
        r.h = p.PixelHeight() + kGap;
        rects.push_back(r);
    }
    if (rects.empty())
        throw BakeError("no pictures to pack");
    // The smallest square power of two that holds them all.
    int side = 256;
    for (;; side *= 2) {
        if (side > kLargest)
            throw BakeError(fmt::format("the pictures do not fit a {} x {} sheet", kLargest, kLargest));
        // One node for each column of the sheet lets stb_rect_pack work with exact widths; with
        // fewer it may round them up. The context points into this array, so both are made anew
        // for each size tried.
        std::vector<stbrp_node> nodes(side);
        stbrp_context context;
        stbrp_init_target(&context, side, side, nodes.data(), static_cast<int>(nodes.size()));
        for (stbrp_rect& r : rects)
            r.was_packed = 0;
        // The result is nonzero only when every rectangle found a place; otherwise all of them are
        // packed again on a sheet twice as wide and high.
        if (stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size())))
            break;
    }
    Atlas atlas;
    atlas.sheet.width = atlas.sheet.height = side;
    atlas.sheet.rgba.assign(static_cast<std::size_t>(side) * side * 4, 0);
    // Sorting by id lists the sprites in the order of the input, whatever order packing left.
    std::sort(rects.begin(), rects.end(),
              [](const stbrp_rect& a, const stbrp_rect& b) { return a.id < b.id; });
    std::string sprites;
    for (const stbrp_rect& r : rects) {
        const PictureSource& p = pictures[r.id];
        const Raster raster = DrawPicture(p);
        const int x0 = r.x + kGap / 2, y0 = r.y + kGap / 2;
        // Rows are copied one at a time because the sheet's rows are longer than the picture's.
        // The raster has the size reserved above, as both come from PixelWidth and PixelHeight.
        for (int y = 0; y < raster.height; ++y)
            std::copy_n(&raster.rgba[static_cast<std::size_t>(y) * raster.width * 4], raster.width * 4,
                        &atlas.sheet.rgba[(static_cast<std::size_t>(y0 + y) * side + x0) * 4]);
        sprites += fmt::format(
            "{}\n  {{\"name\": \"{}\", \"rect\": [{}, {}, {}, {}], \"border\": {}, \"outset\": {}, "
            "\"pixelsPerUnit\": {}}}",
            sprites.empty() ? "" : ",", p.name, x0, y0, raster.width, raster.height, Sides(p.border, p.scale),
            Sides(p.outset, p.scale), p.scale);
    }
    atlas.asset = fmt::format(
        "// Baked by kestrane-bake from the picture sources; edit those.\n"
        "{{\"type\": \"SpriteSheet\", \"fields\": {{\"picture\": \"{}\", \"sprites\": [{}\n]}}}}\n",
        pictureName, sprites);
    return atlas;
}

std::string EncodePng(const Raster& raster) {
    std::string bytes;
    // The callback must be a plain function pointer, so the lambda captures nothing and gets the
    // string through `context`.
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<std::size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &bytes, raster.width, raster.height, 4, raster.rgba.data(),
                                raster.width * 4))
        throw BakeError("the picture cannot be encoded");
    return bytes;
}

}  // namespace bake
