#pragma once
/// A camera on its object: it looks along the object's +z and draws, in `depth` order
/// (lowest first, so a higher one stacks on top), the layers of its culling mask into
/// the surface or into its own texture. Projection and picking work headless: without
/// a drawing surface, screen sizes come from `SetPixelSize` (1280 by 720 to begin with).
///
/// Field of view is vertical, in degrees; clip distances and cull distances in world units.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "stage/render/view.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage {

class Camera : public Component {
public:
    static void Describe(Schema<Camera>& schema);

    void Awake() override;

    float fieldOfView = 60;
    float nearClip = 0.3f;
    float farClip = 1000;
    /// Greater than 0: an orthographic camera showing this many units above the centre.
    float orthographicSize = 0;
    float depth = 0;
    Vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1};
    std::uint32_t cullingMask = 0xffffffffu;
    /// Per layer; 0 means the far plane.
    std::array<float, 32> layerCullDistances{};
    /// The part of the target it fills, as fractions: x, y (from the bottom left), width, height.
    Vec4 rect{0, 0, 1, 1};

    ClearMode GetClearMode() const { return clearMode_; }
    void SetClearMode(ClearMode mode) { clearMode_ = mode; }

    /// Draws into this texture instead of the surface; null draws to the surface.
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { target_ = std::move(texture); }
    const std::shared_ptr<RenderTexture>& TargetTexture() const { return target_; }

    /// The target's size in pixels: the texture's, else the surface's, else the one set here.
    std::array<int, 2> PixelSize() const;
    void SetPixelSize(int width, int height) { pixelSize_ = {width, height}; }

    /// This camera's view of its current pose.
    View MakeView() const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Ray ScreenPointToRay(Vec3 screen) const;

private:
    std::string clear_ = "sky";
    ClearMode clearMode_ = ClearMode::Sky;
    std::shared_ptr<RenderTexture> target_;
    std::array<int, 2> pixelSize_{1280, 720};
};

}  // namespace stage
