/*
 * Parses a picture's text into shapes measured in units and draws them into an RGBA raster.
 * ParsePicture reads the statements and checks limits; ParseShape stores each shape's numbers by
 * position, and Placed reads them back by the same positions. DrawPicture takes the shapes in
 * source order, measures each nearby pixel's signed distance to the shape, turns it into coverage
 * and blends the paint over what is there. Sources have y pointing up, while the raster's first
 * row is the top one.
 */
#include "picture_source.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>

#include <fmt/format.h>

namespace bake {

namespace {

constexpr double kLargestSide = 1024;  // units
constexpr double kLargestScale = 8;
// A separate limit, as the two above would together allow 8192 pixels. A picture of 2048 still
// fits the atlas's largest sheet with its gap.
constexpr int kLargestPixels = 2048;

std::array<double, 4> ParseColour(SourceLine& line, std::string_view what) {
    const std::string word = line.Word(what);
    const auto bad = [&] {
        line.Fail(fmt::format("'{}' is not a colour (rrggbb or rrggbbaa in hexadecimal)", word));
    };
    std::string hex = word;
    if (!std::all_of(hex.begin(), hex.end(),
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
        bad();
    // Six digits mean an opaque colour: 3366cc becomes 3366ccff. The length is tested after this,
    // so 7 digits fail, as do 3.
    if (hex.size() == 6)
        hex += "ff";
    if (hex.size() != 8)
        bad();
    std::array<double, 4> colour{};
    // The digits were checked above, so stoi cannot throw here. ff8000 gives 1, about 0.502, 0 and
    // an alpha of 1.
    for (int i = 0; i < 4; ++i)
        colour[i] = std::stoi(hex.substr(i * 2, 2), nullptr, 16) / 255.0;
    return colour;
}

// The whole word must be a number: `12` passes, while `12px` stops early and does not. ParseShape
// uses this to tell a polygon's corners from the paint that follows them.
bool IsNumber(const std::string& word) {
    double value = 0;
    const char* end = word.data() + word.size();
    auto [ptr, error] = std::from_chars(word.data(), end, value);
    return !word.empty() && error == std::errc() && ptr == end;
}

// Reads left, bottom, right, top. The border check in ParsePicture pairs entries 0 and 2 as the
// width and 1 and 3 as the height, so the order must stay.
std::array<double, 4> Sides(SourceLine& line) {
    std::array<double, 4> sides{};
    const char* names[] = {"the left", "the bottom", "the right", "the top"};
    for (int i = 0; i < 4; ++i) {
        sides[i] = line.Number(names[i]);
        if (sides[i] < 0)
            line.Fail(fmt::format("'{}' needs sides of 0 or more", line.Keyword()));
    }
    return sides;
}

PaintShape ParseShape(SourceLine& line, PaintKind kind) {
    PaintShape shape;
    shape.kind = kind;
    shape.line = line.Number();
    // Appends numbers in the order given. Placed::Distance and Placed::Bounds index them by these
    // positions, so a change here must be made there too.
    const auto take = [&](std::initializer_list<const char*> names) {
        for (const char* name : names)
            shape.numbers.push_back(line.Number(name));
    };
    switch (kind) {
        case PaintKind::Rect:
            take({"x", "y", "the width", "the height"});
            if (shape.numbers[2] <= 0 || shape.numbers[3] <= 0)
                line.Fail("'rect' needs a width and a height above zero");
            break;
        case PaintKind::Circle:
            take({"the centre's x", "the centre's y", "the radius"});
            if (shape.numbers[2] <= 0)
                line.Fail("'circle' needs a radius above zero");
            break;
        case PaintKind::Ring:
            take({"the centre's x", "the centre's y", "the radius", "the width"});
            if (shape.numbers[2] <= 0 || shape.numbers[3] <= 0)
                line.Fail("'ring' needs a radius and a width above zero");
            break;
        case PaintKind::Line:
            take({"x1", "y1", "x2", "y2", "the width"});
            if (shape.numbers[4] <= 0)
                line.Fail("'line' needs a width above zero");
            break;
        case PaintKind::Polygon:
            // The number of corners is open, so reading stops at the first word that is not a
            // number. `polygon 0 0 10 0 5 8 fill ff0000` gives six numbers, the fewest allowed.
            while (!line.AtEnd() && IsNumber(line.Peek()))
                shape.numbers.push_back(line.Number("a corner"));
            if (shape.numbers.size() < 6 || shape.numbers.size() % 2 != 0)
                line.Fail("'polygon' needs at least three corners, each an x and a y");
            break;
    }
    while (!line.AtEnd()) {
        const std::string paint = line.Word("a paint");
        if (paint == "fill") {
            // DrawPicture looks at these flags rather than the colours, as any colour, even a
            // fully transparent one, is a valid paint.
            shape.filled = true;
            shape.fill = ParseColour(line, "a colour");
        } else if (paint == "gradient") {
            shape.filled = shape.gradient = true;
            shape.fill = ParseColour(line, "the top colour");
            shape.bottom = ParseColour(line, "the bottom colour");
        } else if (paint == "stroke") {
            shape.stroked = true;
            shape.stroke = ParseColour(line, "a colour");
            shape.strokeWidth = line.Positive("the stroke's width");
        } else if (paint == "blur") {
            shape.blur = line.Positive("the blur's width");
        } else if (paint == "radius" && kind == PaintKind::Rect) {
            shape.radius = line.Number("the corner radius");
            if (shape.radius < 0)
                line.Fail("'radius' is 0 or more");
        } else if (paint == "erase") {
            shape.erase = true;
        } else {
            line.Fail(fmt::format("'{}' is not a paint of a shape (fill, gradient, stroke, blur, erase{})",
                                  paint, kind == PaintKind::Rect ? ", radius" : ""));
        }
    }
    // A blur or a corner radius alone would draw nothing, so it does not count as a paint.
    if (!shape.filled && !shape.stroked && !shape.erase)
        line.Fail(fmt::format("'{}' needs a fill, a gradient, a stroke or erase", line.Keyword()));
    return shape;
}

// ---- distances, in pixels; negative inside

struct P {
    double x, y;
};

// Signed distance to a box with centre cx, cy and half sizes hx, hy: the box is shrunk by r,
// measured, and grown back by r, which rounds the corners. With half sizes of 10 and r = 2, a
// point 13 right of the centre has qx = 5 and qy = -8, giving 5 - 2 = 3; the centre itself gives
// -8 - 2 = -10.
double RoundedBox(P p, double cx, double cy, double hx, double hy, double r) {
    const double qx = std::abs(p.x - cx) - hx + r;
    const double qy = std::abs(p.y - cy) - hy + r;
    return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - r;
}

double Segment(P p, P a, P b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = dx * dx + dy * dy;
    // `length` is the squared length. Clamping t keeps the nearest point on the segment: from 0, 0
    // to 10, 0 the point 13, 4 has t = 1.3, clamped to 1, and a distance of 5. Two equal ends
    // would divide by zero, so t is 0 and the distance is to that point.
    const double t = length > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

double Polygon(P p, const std::vector<P>& corners) {
    double distance = 1e300;
    bool inside = false;
    // j trails i and starts at the last corner, so the edge that closes the polygon is included.
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        const P a = corners[j], b = corners[i];
        distance = std::min(distance, Segment(p, a, b));
        // Counts the edges crossed by a ray towards +x; an odd count means inside, so where a
        // polygon overlaps itself twice there is a hole. Comparing with > on both ends counts a
        // corner on the ray once and skips level edges, which would otherwise divide by zero.
        if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x)
            inside = !inside;
    }
    return inside ? -distance : distance;
}

// A shape at a given scale. It borrows the shape, which must outlive it, and a polygon's corners
// must be filled in before Distance or Bounds is called.
struct Placed {
    const PaintShape* shape;
    double s;                // pixels per unit
    std::vector<P> corners;  // polygon, in pixels

    double Distance(P p) const {
        const auto& n = shape->numbers;
        switch (shape->kind) {
            case PaintKind::Rect: {
                const double hx = n[2] * s / 2, hy = n[3] * s / 2;
                // The radius is held to half the shorter side: a 40 x 10 rect with radius 20 gets
                // 5 and becomes a pill.
                const double r = std::min({shape->radius * s, hx, hy});
                return RoundedBox(p, n[0] * s + hx, n[1] * s + hy, hx, hy, r);
            }
            case PaintKind::Circle:
                return std::hypot(p.x - n[0] * s, p.y - n[1] * s) - n[2] * s;
            case PaintKind::Ring:
                // The band is centred on the radius: radius 10 and width 4 cover 8 to 12. A width
                // above twice the radius closes the hole.
                return std::abs(std::hypot(p.x - n[0] * s, p.y - n[1] * s) - n[2] * s) - n[3] * s / 2;
            case PaintKind::Line:
                // Distance to a segment less half the width gives a line with round ends, which
                // Bounds allows for by widening both ends.
                return Segment(p, {n[0] * s, n[1] * s}, {n[2] * s, n[3] * s}) - n[4] * s / 2;
            case PaintKind::Polygon:
                return Polygon(p, corners);
        }
        return 1e300;
    }
    /// The shape's extent in pixels: min x, min y, max x, max y.
    std::array<double, 4> Bounds() const {
        // Stroke and blur are left out. DrawPicture adds them as a margin and uses the bare extent
        // for the gradient.
        const auto& n = shape->numbers;
        switch (shape->kind) {
            case PaintKind::Rect:
                return {n[0] * s, n[1] * s, (n[0] + n[2]) * s, (n[1] + n[3]) * s};
            case PaintKind::Circle:
                return {(n[0] - n[2]) * s, (n[1] - n[2]) * s, (n[0] + n[2]) * s, (n[1] + n[2]) * s};
            case PaintKind::Ring: {
                const double r = n[2] + n[3] / 2;
                return {(n[0] - r) * s, (n[1] - r) * s, (n[0] + r) * s, (n[1] + r) * s};
            }
            case PaintKind::Line: {
                const double h = n[4] / 2;
                return {(std::min(n[0], n[2]) - h) * s, (std::min(n[1], n[3]) - h) * s,
                        (std::max(n[0], n[2]) + h) * s, (std::max(n[1], n[3]) + h) * s};
            }
            case PaintKind::Polygon: {
                std::array<double, 4> b{1e300, 1e300, -1e300, -1e300};
                for (P c : corners)
                    b = {std::min(b[0], c.x), std::min(b[1], c.y), std::max(b[2], c.x), std::max(b[3], c.y)};
                return b;
            }
        }
        return {};
    }
};

/// How much of a pixel a distance covers: a one-pixel ramp, or the blur's width.
double Coverage(double distance, double blurPixels) {
    // The ramp is centred on the edge: a distance of 0 covers half the pixel, -0.5 all of it and
    // 0.5 none. This branch also keeps a blur of 0 out of the division below.
    if (blurPixels <= 1)
        return std::clamp(0.5 - distance, 0.0, 1.0);
    // A smoothstep across the blur's width, half of it on each side of the edge. With a blur of 8,
    // distance 4 gives 0, distance 2 gives t = 0.25 and about 0.16, and distance -4 gives 1.
    const double t = std::clamp(0.5 - distance / blurPixels, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

}  // namespace

int PictureSource::PixelWidth() const {
    // Packing, drawing and the size limit all go through this rounding, so they agree on the pixel
    // size.
    return static_cast<int>(std::lround(width * scale));
}
int PictureSource::PixelHeight() const {
    return static_cast<int>(std::lround(height * scale));
}

PictureSource ParsePicture(std::string_view file, std::string_view text) {
    PictureSource picture;
    picture.file = file;
    picture.name = std::filesystem::path(file).stem().string();
    for (SourceLine& line : SplitLines(file, text)) {
        const std::string& key = line.Keyword();
        // The width stays 0 until `size` is read, which serves as the mark that the size is known.
        const bool sized = picture.width > 0;
        if (key == "size") {
            picture.width = line.Positive("the width");
            picture.height = line.Positive("the height");
            if (picture.width > kLargestSide || picture.height > kLargestSide)
                line.Fail(fmt::format("a picture is at most {} units a side", kLargestSide));
        } else if (key == "scale") {
            // Shapes are kept in units until they are drawn, so `scale` may come before or after
            // them.
            picture.scale = line.Positive("pixels to a unit");
            if (picture.scale > kLargestScale)
                line.Fail(fmt::format("'scale' is at most {}", kLargestScale));
        } else if (key == "border") {
            picture.border = Sides(line);
        } else if (key == "outset") {
            picture.outset = Sides(line);
        } else if (!sized &&
                   (key == "rect" || key == "circle" || key == "ring" || key == "line" || key == "polygon")) {
            line.Fail("the picture's 'size' comes before its shapes");
        } else if (key == "rect") {
            picture.shapes.push_back(ParseShape(line, PaintKind::Rect));
        } else if (key == "circle") {
            picture.shapes.push_back(ParseShape(line, PaintKind::Circle));
        } else if (key == "ring") {
            picture.shapes.push_back(ParseShape(line, PaintKind::Ring));
        } else if (key == "line") {
            picture.shapes.push_back(ParseShape(line, PaintKind::Line));
        } else if (key == "polygon") {
            picture.shapes.push_back(ParseShape(line, PaintKind::Polygon));
        } else {
            line.Fail(fmt::format("'{}' is not a statement of a picture", key));
        }
        line.End();
    }
    if (picture.width <= 0)
        throw BakeError(fmt::format("{}: a picture needs a 'size'", file));
    // These checks wait for the whole text, as size, scale and borders may come in any order. A
    // side of 300 at scale 8 is within both single limits, yet its 2400 pixels are refused here.
    if (picture.PixelWidth() > kLargestPixels || picture.PixelHeight() > kLargestPixels)
        throw BakeError(fmt::format("{}: a picture is at most {} pixels a side (its size times its scale)",
                                    file, kLargestPixels));
    if (picture.border[0] + picture.border[2] > picture.width ||
        picture.border[1] + picture.border[3] > picture.height)
        throw BakeError(fmt::format("{}: the borders are wider than the picture", file));
    if (picture.shapes.empty())
        throw BakeError(fmt::format("{}: a picture needs at least one shape", file));
    return picture;
}

Raster DrawPicture(const PictureSource& picture) {
    Raster raster;
    raster.width = picture.PixelWidth();
    raster.height = picture.PixelHeight();
    const std::size_t count = static_cast<std::size_t>(raster.width) * raster.height;
    // Colours are kept multiplied by their alpha while blending, so that empty pixels, which are
    // black, do not darken soft edges.
    std::vector<double> premultiplied(count * 4, 0.0);
    const double s = picture.scale;
    for (const PaintShape& shape : picture.shapes) {
        Placed placed{&shape, s, {}};
        if (shape.kind == PaintKind::Polygon)
            for (std::size_t i = 0; i + 1 < shape.numbers.size(); i += 2)
                placed.corners.push_back({shape.numbers[i] * s, shape.numbers[i + 1] * s});
        const double blur = shape.blur * s;
        std::array<double, 4> bounds = placed.Bounds();
        // A stroke and a blur each reach half their width past the outline, so this margin is more
        // than enough. Too small a margin would cut soft edges off straight.
        const double margin = blur + shape.strokeWidth * s + 2;
        // Clamped to the raster with exclusive upper ends; for a shape wholly outside, a range is
        // empty and nothing is drawn.
        const int x0 = std::max(0, static_cast<int>(std::floor(bounds[0] - margin)));
        const int x1 = std::min(raster.width, static_cast<int>(std::ceil(bounds[2] + margin)));
        const int y0 = std::max(0, static_cast<int>(std::floor(bounds[1] - margin)));
        const int y1 = std::min(raster.height, static_cast<int>(std::ceil(bounds[3] + margin)));
        const double top = bounds[3], bottom = bounds[1];
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                // Distances are taken at the pixel's centre, in the source's upward y.
                const P p{x + 0.5, y + 0.5};
                const double d = placed.Distance(p);
                // Flips y: y = 0, the picture's bottom, goes to the last row.
                double* out =
                    &premultiplied[((static_cast<std::size_t>(raster.height) - 1 - y) * raster.width + x) *
                                   4];
                const auto over = [&](std::array<double, 4> colour, double coverage) {
                    // White at half coverage over an empty pixel stores 0.5 in all four channels;
                    // dividing by alpha at the end gives white again, with an alpha of 128.
                    const double a = colour[3] * coverage;
                    for (int c = 0; c < 3; ++c)
                        out[c] = colour[c] * a + out[c] * (1 - a);
                    out[3] = a + out[3] * (1 - a);
                };
                // Scaling all four channels alike thins what earlier shapes left without shifting
                // its colour. An erasing shape paints nothing, even if it states a fill or stroke.
                if (shape.erase) {
                    const double keep = 1 - Coverage(d, blur);
                    for (int c = 0; c < 4; ++c)
                        out[c] *= keep;
                    continue;
                }
                if (shape.filled) {
                    std::array<double, 4> colour = shape.fill;
                    if (shape.gradient) {
                        // t runs from 0 at the shape's top edge to 1 at its bottom, and alpha is
                        // blended along with the colour. A polygon with no height would divide by
                        // zero, so it takes the top colour.
                        const double t =
                            top > bottom ? std::clamp((top - p.y) / (top - bottom), 0.0, 1.0) : 0.0;
                        for (int c = 0; c < 4; ++c)
                            colour[c] = shape.fill[c] + (shape.bottom[c] - shape.fill[c]) * t;
                    }
                    over(colour, Coverage(d, blur));
                }
                // The absolute distance makes a band centred on the outline: a width of 2 at scale
                // 3 puts 3 pixels on each side. It comes after the fill, so its inner half lies
                // over it.
                if (shape.stroked)
                    over(shape.stroke, Coverage(std::abs(d) - shape.strokeWidth * s / 2, blur));
            }
    }
    raster.rgba.resize(count * 4);
    for (std::size_t i = 0; i < count; ++i) {
        // Back to colours not multiplied by alpha, which is how PNG stores them. A fully
        // transparent pixel has nothing to divide by and becomes black.
        const double a = premultiplied[i * 4 + 3];
        for (int c = 0; c < 3; ++c) {
            const double straight = a > 0 ? premultiplied[i * 4 + c] / a : 0.0;
            raster.rgba[i * 4 + c] =
                static_cast<unsigned char>(std::lround(std::clamp(straight, 0.0, 1.0) * 255));
        }
        raster.rgba[i * 4 + 3] = static_cast<unsigned char>(std::lround(std::clamp(a, 0.0, 1.0) * 255));
    }
    return raster;
}

}  // namespace bake
