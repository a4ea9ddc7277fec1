#pragma once
/// Packs pictures into one sheet, so that the user interface draws all its art from one
/// texture: the sheet's PNG and the sprite sheet asset that names each picture's place,
/// borders, outset and scale (in picture pixels).

#include <string>
#include <vector>

#include "picture_source.h"

namespace bake {

struct Atlas {
    Raster sheet;
    std::string asset;  // the sprite sheet asset's JSON
};

/// `pictureName` is the content name the asset gives for the sheet's PNG. Pictures are
/// placed a few pixels apart so that smaller mipmaps do not bleed; throws `BakeError`
/// when two share a name or they do not fit a 4096 square.
Atlas PackAtlas(const std::vector<PictureSource>& pictures, const std::string& pictureName);

/// The PNG file of a raster.
std::string EncodePng(const Raster& raster);

}  // namespace bake
