/*
 * Cross-fades two images through a list of sprites. OnEnable places the first two pictures and
 * starts a routine that moves one shared blend value to an end, gives the hidden image its next
 * picture and turns round. Beside an information panel the pictures are copied from it on
 * enabling; elsewhere Init must supply them beforehand.
 */
#include "helpers/menus/map_preview_sprites_helper.h"

#include <algorithm>

#include "helpers/menus/map_info_view_helper.h"
#include "stage/ui/image.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered = ::stage::RegisterComponent<MapPreviewSpritesHelper>("MapPreviewSpritesHelper");
}  // namespace

void MapPreviewSpritesHelper::Describe(::stage::Schema<MapPreviewSpritesHelper>& schema) {
    schema.Field("blend", &MapPreviewSpritesHelper::blend_)
        .Field("blendSpeed", &MapPreviewSpritesHelper::blendSpeed_)
        .Field("changeDelay", &MapPreviewSpritesHelper::changeDelay_)
        .Field("imageA", &MapPreviewSpritesHelper::imageA_)
        .Field("imageB", &MapPreviewSpritesHelper::imageB_);
}

void MapPreviewSpritesHelper::Awake() {
    mapInfoViewHelper_ = GetComponent<MapInfoViewHelper>();
}

void MapPreviewSpritesHelper::OnEnable() {
    if (mapInfoViewHelper_)
        sprites_ = mapInfoViewHelper_->GetMapPreviewSprites();
    // With no pictures or an image missing, no routine starts; this also keeps NextSprite from
    // dividing by zero.
    if (sprites_.empty() || !imageA_ || !imageB_)
        return;
    blend_ = 0;
    currentSprite_ = 0;
    imageA_->SetSprite(sprites_[0]);
    imageB_->SetSprite(NextSprite());
    direction_ = 1;
    ApplyBlend();
    routine_ = StartRoutine(DoUpdateBlend());
}

void MapPreviewSpritesHelper::OnDisable() {
    StopRoutine(routine_);
    if (imageA_)
        imageA_->ClearSprite();
    if (imageB_)
        imageB_->ClearSprite();
}

const ::stage::ui::Sprite& MapPreviewSpritesHelper::NextSprite() {
    // With three pictures the index runs 0, 1, 2, 0; with one, 1 % 1 keeps it at 0.
    currentSprite_ = (currentSprite_ + 1) % static_cast<int>(sprites_.size());
    return sprites_[static_cast<std::size_t>(currentSprite_)];
}

void MapPreviewSpritesHelper::UpdateImage(::stage::ui::Image& image, float alpha) {
    image.colour.w = alpha;
}

void MapPreviewSpritesHelper::ApplyBlend() {
    // The two alphas add up to 1: a blend of 0.25 gives 0.75 and 0.25.
    UpdateImage(*imageA_, 1 - blend_);
    UpdateImage(*imageB_, blend_);
}

::stage::Routine MapPreviewSpritesHelper::DoUpdateBlend() {
    while (Owner().ActiveInHierarchy()) {
        co_await ::stage::Seconds(changeDelay_);
        while ((direction_ > 0 && blend_ < 1) || (direction_ < 0 && blend_ > 0)) {
            const float step =
                blendSpeed_ * static_cast<float>(direction_) * GetStage().GetClock().DeltaTime();
            // At speed 1 a frame of 0.02 seconds moves the blend by 0.02. Clamping makes it land
            // exactly on 0 or 1, which the loop and the swap below test for.
            blend_ = std::clamp(blend_ + step, 0.0f, 1.0f);
            ApplyBlend();
            co_await ::stage::NextFrame{};
        }
        // The image that has just faded out takes the next picture, out of sight.
        if (blend_ >= 1)
            imageA_->SetSprite(NextSprite());
        else
            imageB_->SetSprite(NextSprite());
        direction_ = -direction_;
    }
}

}  // namespace varnholt::kestrane::core::stage_helpers
