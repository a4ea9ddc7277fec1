#pragma once
/// A picture source (.picture): the game's flat art (frames, icons) as a few shapes.
///
///     size 96 96              # canvas units: the sprite's size on a 1280x720 screen
///     scale 3                 # picture pixels to a unit (3: one to one at 3840x2160)
///     border 30 30 30 30      # units kept unstretched when sliced: left bottom right top
///     outset 4 8 4 2          # units drawn beyond the widget's rectangle (a shadow)
///     rect 4 8 88 86 radius 22 fill 000000 blur 8
///     circle 48 48 30 fill ffffff stroke 202020 3
///     ring 48 48 30 6 fill ffffff
///     line 20 48 76 48 8 fill ffffff
///     polygon 30 20 30 76 78 48 fill ffffff
///
/// Coordinates are units from the bottom-left corner, y up. A shape's paint follows
/// its numbers: `fill COLOUR`, `gradient TOP BOTTOM` (a fill from its top edge to its
/// bottom edge), `stroke COLOUR WIDTH` (centred on the edge), `blur UNITS` (a soft
/// edge, for shadows) and `erase` (cuts the shape out of what is drawn). Colours are
/// rrggbb or rrggbbaa in hexadecimal, in the picture's (display) colours. Shapes draw in
/// order, each over the ones before, anti-aliased from their exact distance.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "source_lines.h"

namespace bake {

enum class PaintKind { Rect, Circle, Ring, Line, Polygon };

struct PaintShape {
    PaintKind kind = PaintKind::Rect;
    std::vector<double> numbers;  // the shape's own: rect x y w h, circle cx cy r, ...
    double radius = 0;            // rect corners
    bool filled = false;
    std::array<double, 4> fill{0, 0, 0, 1};
    bool gradient = false;
    std::array<double, 4> bottom{0, 0, 0, 1};  // a gradient's bottom colour; `fill` is its top
    bool stroked = false;
    std::array<double, 4> stroke{0, 0, 0, 1};
    double strokeWidth = 0;
    double blur = 0;
    bool erase = false;
    int line = 0;
};

struct PictureSource {
    std::string file;
    std::string name;              // the file's stem: the sprite's name
    double width = 0, height = 0;  // units
    double scale = 3;
    std::array<double, 4> border{0, 0, 0, 0};  // left bottom right top, units
    std::array<double, 4> outset{0, 0, 0, 0};
    std::vector<PaintShape> shapes;

    int PixelWidth() const;
    int PixelHeight() const;
};

/// Throws `BakeError` naming the file and line of the first fault.
PictureSource ParsePicture(std::string_view file, std::string_view text);

/// RGBA rows from the top, 8 bits a channel, straight alpha.
struct Raster {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
};
Raster DrawPicture(const PictureSource& picture);

}  // namespace bake
