/*
 * Turns a camera's scene settings and its object's pose into a View. MakeView builds it afresh on
 * each call, and both screen conversions go through it, so they follow the current pose, target
 * size and settings without any cache to refresh. The clear mode is the one setting translated
 * beforehand, in Awake.
 */
#include "stage/render/camera.h"

#include "base/log.h"
#include "stage/render/renderer.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace stage {

void Camera::Describe(Schema<Camera>& schema) {
    schema.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClip", &Camera::nearClip)
        .Field("farClip", &Camera::farClip)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("depth", &Camera::depth)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("layerCullDistances", &Camera::layerCullDistances)
        .Field("rect", &Camera::rect)
        .Field("clear", &Camera::clear_);
}
const bool registered = RegisterComponent<Camera>("Camera");

// Overwrites a mode given to SetClearMode earlier, because clear_ starts as a valid "sky". An
// unknown word leaves clearMode_ untouched.
void Camera::Awake() {
    if (clear_ == "color")
        clearMode_ = ClearMode::Color;
    else if (clear_ == "sky")
        clearMode_ = ClearMode::Sky;
    else if (clear_ == "depth")
        clearMode_ = ClearMode::Depth;
    else if (clear_ == "nothing")
        clearMode_ = ClearMode::Nothing;
    else
        Log().Error(Owner().Path() + ": Camera: clear \"" + clear_ +
                    "\" is none of color, sky, depth, nothing; the sky is drawn");
}

std::array<int, 2> Camera::PixelSize() const {
    if (target_)
        return {target_->width, target_->height};
    // Neither a renderer nor a surface has to exist; lacking either, the size falls through to
    // pixelSize_.
    if (const Renderer* renderer = GetStage().TryGet<Renderer>())
        if (auto size = renderer->SurfaceSize())
            return *size;
    return pixelSize_;
}

View Camera::MakeView() const {
    const auto [width, height] = PixelSize();
    View view;
    // On 1280 by 720, a rect of (0.5, 0, 0.5, 1) gives x 640, y 0 and 640 by 720 pixels. The
    // minimum of one pixel keeps the aspect division below from dividing by zero.
    view.viewport = {static_cast<int>(rect.x * width), static_cast<int>(rect.y * height),
                     std::max(1, static_cast<int>(rect.z * width)),
                     std::max(1, static_cast<int>(rect.w * height))};
    const float aspect = static_cast<float>(view.viewport.width) / static_cast<float>(view.viewport.height);
    const Transform& pose = GetTransform();
    view.eye = pose.Position();
    view.view = ViewMatrix(view.eye, pose.Rotation());
    view.projection = orthographicSize > 0 ? OrthographicMatrix(orthographicSize, aspect, nearClip, farClip)
                                           : PerspectiveMatrix(fieldOfView, aspect, nearClip, farClip);
    view.nearClip = nearClip;
    view.farClip = farClip;
    view.target = target_;
    view.clear = clearMode_;
    view.clearColor = backgroundColor;
    view.cullingMask = cullingMask;
    view.layerCullDistances = layerCullDistances;
    return view;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    // The stage:: is needed: the bare name would find this member, not the free function.
    return stage::WorldToScreenPoint(MakeView(), world);
}

Ray Camera::ScreenPointToRay(Vec3 screen) const {
    return stage::ScreenPointToRay(MakeView(), screen);
}

}  // namespace stage
