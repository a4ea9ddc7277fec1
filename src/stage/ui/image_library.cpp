/*
 * Turns a sprite name into a checked, drawable sprite. Find picks a whole picture file, a named
 * sheet or the theme's sheet from the form of the name, then gets the pixels through Picture,
 * which decodes a file at its first request and afterwards hands out the same shared image. A
 * failed load leaves no cache entry, so the next request tries again.
 */
#include "stage/ui/image_library.h"

#include "stage/render/render_error.h"
#include "stage/ui/image_sheet.h"
#include "stage/ui/theme.h"
#include "stage/world/content.h"

namespace stage::ui {

namespace {

bool IsPictureFile(std::string_view name) {
    // The match is case-sensitive and needs something before the extension: "a.png" is a file,
    // while ".png" and "a.PNG" are looked up as sprites.
    for (std::string_view extension : {".png", ".jpg", ".jpeg"})
        if (name.size() > extension.size() && name.ends_with(extension))
            return true;
    return false;
}

}  // namespace

std::shared_ptr<const stage::Image> ImageLibrary::Picture(std::string_view name) {
    if (auto it = pictures_.find(name); it != pictures_.end())
        return it->second;
    const std::string shown(name);
    if (!Content::IsValidName(name))
        throw ImageError(shown + ": not a valid content name for a picture");
    const std::filesystem::path file = stage_.GetContent().Root() / shown;
    std::error_code error;
    // With an error code, a path that cannot be examined counts as missing instead of throwing a
    // filesystem exception where callers expect ImageError.
    if (!std::filesystem::is_regular_file(file, error))
        throw ImageError(shown + ": no such picture in the content");
    std::shared_ptr<const stage::Image> picture;
    try {
        picture = std::make_shared<const stage::Image>(ReadImage(file, shown));
    } catch (const RenderError& e) {
        throw ImageError(std::string(e.what()) + " (not a picture that can be decoded)");
    }
    pictures_.emplace(shown, picture);
    return picture;
}

Sprite ImageLibrary::Find(std::string_view name, const Theme& theme) {
    const std::string shown(name);
    if (IsPictureFile(name)) {
        Sprite sprite;
        sprite.picture = Picture(name);
        sprite.pixels = {static_cast<float>(sprite.picture->width),
                         static_cast<float>(sprite.picture->height)};
        sprite.uv = {{0, 1}, {1, 0}};
        return sprite;
    }
    std::shared_ptr<const SpriteSheet> sheet;
    std::string_view region = name;
    if (const auto hash = name.find('#'); hash != std::string_view::npos) {
        try {
            sheet = stage_.GetContent().Asset<SpriteSheet>(name.substr(0, hash));
        } catch (const std::exception& e) {
            throw ImageError("sprite \"" + shown + "\": " + e.what());
        }
        region = name.substr(hash + 1);
    } else {
        sheet = theme.sprites;
        if (!sheet)
            throw ImageError("sprite \"" + shown + "\": the theme names no sprite sheet");
    }
    // The region lives inside the sheet, so found is good only while the local shared pointer
    // holds the sheet.
    const SpriteRegion* found = sheet->Find(region);
    if (!found)
        throw ImageError("sprite \"" + shown + "\": the sheet \"" + sheet->AssetName() +
                         "\" has no sprite \"" + std::string(region) + "\"");
    Sprite sprite;
    sprite.picture = Picture(sheet->picture);
    const float w = static_cast<float>(sprite.picture->width);
    const float h = static_cast<float>(sprite.picture->height);
    const Vec4 r = found->rect;
    if (r.z <= 0 || r.w <= 0 || r.x < 0 || r.y < 0 || r.x + r.z > w || r.y + r.w > h)
        throw ImageError("sprite \"" + shown + "\": its rectangle lies outside the picture " +
                         sheet->picture);
    // Written as a negated comparison so that NaN is refused too.
    if (!(found->pixelsPerUnit > 0))
        throw ImageError("sprite \"" + shown + "\": pixelsPerUnit must be above 0");
    const Vec4 b = found->border, o = found->outset;
    if (!(b.x >= 0 && b.y >= 0 && b.z >= 0 && b.w >= 0 && o.x >= 0 && o.y >= 0 && o.z >= 0 && o.w >= 0))
        throw ImageError("sprite \"" + shown + "\": borders and outsets are 0 or more");
    // Left plus right must fit the width and bottom plus top the height; an exact fit passes and
    // leaves no centre.
    if (b.x + b.z > r.z || b.y + b.w > r.w)
        throw ImageError("sprite \"" + shown + "\": its borders are wider than it");
    sprite.pixels = {r.z, r.w};
    // Rows count from the top, so the bottom edge has the larger v: in a 64x64 picture, the
    // rectangle 16, 0, 32, 16 gives min (0.25, 0.25) and max (0.75, 0).
    sprite.uv = {{r.x / w, (r.y + r.w) / h}, {(r.x + r.z) / w, r.y / h}};
    sprite.border = found->border;
    sprite.outset = found->outset;
    sprite.pixelsPerUnit = found->pixelsPerUnit;
    return sprite;
}

}  // namespace stage::ui
