#pragma once
/// The slideshow of a map's preview pictures: two stacked images ("imageA", "imageB")
/// cross-fade from one picture to the next, wait "changeDelay" seconds between fades and
/// fade at "blendSpeed" blend units a second. It sits on the map selectors and on the
/// map information panel, whose pictures it shows when it is enabled there. It restarts
/// from the first picture each time it is enabled; with one picture the picture fades
/// into itself. The pictures are shown over the images' own sprites, which return when
/// the slideshow stops.

#include <vector>

#include "base/ref.h"
#include "stage/ui/image_library.h"
#include "stage/world/component.h"
#include "stage/world/routine.h"
#include "stage/world/schema.h"

namespace stage::ui {
class Image;
}  // namespace stage::ui

namespace varnholt::kestrane::core::stage_helpers {

class MapInfoViewHelper;

class MapPreviewSpritesHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<MapPreviewSpritesHelper>& schema);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Init(std::vector<::stage::ui::Sprite> sprites) { sprites_ = std::move(sprites); }
    /// The picture after the current one, wrapping round; it becomes the current one.
    const ::stage::ui::Sprite& NextSprite();
    /// Sets the image's alpha, keeping its colour.
    static void UpdateImage(::stage::ui::Image& image, float alpha);

    float GetBlend() const { return blend_; }
    int GetCurrentSprite() const { return currentSprite_; }

private:
    ::stage::Routine DoUpdateBlend();
    void ApplyBlend();

    float blend_ = 0.5f;
    float blendSpeed_ = 1;
    float changeDelay_ = 1;
    base::Ref<::stage::ui::Image> imageA_;
    base::Ref<::stage::ui::Image> imageB_;
    std::vector<::stage::ui::Sprite> sprites_;
    base::Ref<MapInfoViewHelper> mapInfoViewHelper_;
    int direction_ = 1;
    int currentSprite_ = 0;
    ::stage::RoutineHandle routine_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
