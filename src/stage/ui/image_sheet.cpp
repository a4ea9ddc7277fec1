/*
 * Registers the sheet as a loadable asset and finds sprites by exact name in list order, so the
 * first of two equal names wins.
 */
#include "stage/ui/image_sheet.h"

namespace stage::ui {

void SpriteSheet::Describe(Schema<SpriteSheet>& schema) {
    schema.Field("picture", &SpriteSheet::picture).Field("sprites", &SpriteSheet::sprites);
}
const bool registeredSheet = RegisterAsset<SpriteSheet>("SpriteSheet");

const SpriteRegion* SpriteSheet::Find(std::string_view name) const {
    for (const SpriteRegion& region : sprites)
        if (region.name == name)
            return &region;
    return nullptr;
}

}  // namespace stage::ui
