#pragma once
/// The pictures the user interface shows, decoded once per stage and shared by every
/// image that names them. A sprite is named in one of three ways:
///
/// - "coin": a sprite of the theme's sheet;
/// - "pictures/ui#coin": a sprite of the sheet asset "pictures/ui"
///   ("assets/pictures/ui.json");
/// - "pictures/flag.png": the whole of a picture file (one picture pixel to a canvas
///   unit, no borders).
///
/// A name that leads nowhere, or a picture that cannot be decoded, throws `ImageError`
/// naming the name and the file.

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "stage/render/image.h"
#include "stage/ui/rect.h"
#include "stage/world/stage.h"

namespace stage::ui {

class Theme;

class ImageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A sprite ready to draw.
struct Sprite {
    std::shared_ptr<const stage::Image> picture;
    /// Texture coordinates of the sprite's bottom-left (min) and top-right (max)
    /// corners; v counts from the picture's top row.
    Rect uv;
    Vec2 pixels{0, 0};  // the sprite's size in picture pixels
    Vec4 border{0, 0, 0, 0};
    Vec4 outset{0, 0, 0, 0};
    float pixelsPerUnit = 1;
};

class ImageLibrary final : public Module {
public:
    explicit ImageLibrary(Stage& stage) : stage_(stage) {}

    Sprite Find(std::string_view name, const Theme& theme);
    /// A decoded picture by content name; throws `ImageError` naming it.
    std::shared_ptr<const stage::Image> Picture(std::string_view name);

private:
    Stage& stage_;
    std::map<std::string, std::shared_ptr<const stage::Image>, std::less<>> pictures_;
};

}  // namespace stage::ui
