#pragma once
/// One picture to draw: where the eye is, how it projects, which part of which target
/// it fills and what it shows. Cameras make views; a headset makes two a frame. The
/// maths here needs no drawing context.
///
/// Space is left-handed, y up, z forward; the eye looks along its +z. Screen points are
/// pixels from the bottom-left corner of the target (y up); their z is the distance in
/// front of the eye along its view direction, in world units.

#include <array>
#include <cstdint>
#include <memory>

#include "stage/render/mesh.h"
#include "stage/world/math.h"

namespace stage {

enum class ClearMode {
    Color,    // the background colour
    Sky,      // the sky of the scene's environment
    Depth,    // keeps the colour of views drawn before (stacking), clears depth
    Nothing,  // keeps colour and depth
};

/// A picture a camera draws into instead of the surface; `Renderer::ReadPixels` reads it.
struct RenderTexture {
    int width = 256;
    int height = 256;
};

struct Ray {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1};  // length 1
    Vec3 At(float distance) const { return origin + direction * distance; }
};

/// Pixels of a target: from the bottom-left corner, width and height.
struct Viewport {
    int x = 0;
    int y = 0;
    int width = 1280;
    int height = 720;
};

struct View {
    Mat4 view{1};
    Mat4 projection{1};
    Vec3 eye{0, 0, 0};
    float nearClip = 0.3f;
    float farClip = 1000;
    Viewport viewport;
    /// Null draws into the surface (or the offscreen target).
    std::shared_ptr<RenderTexture> target;
    ClearMode clear = ClearMode::Sky;
    Vec4 clearColor{0.2f, 0.25f, 0.3f, 1};
    std::uint32_t cullingMask = 0xffffffffu;
    /// Per layer, the distance past which its renderers are not drawn; 0 for the far plane.
    std::array<float, 32> layerCullDistances{};

    Mat4 ViewProjection() const { return projection * view; }
};

/// The view matrix of an eye at `position` turned by `rotation` (scale ignored).
Mat4 ViewMatrix(Vec3 position, Quat rotation);
/// A perspective projection, left-handed, depth -1 to 1: `verticalFov` in degrees,
/// `aspect` width over height.
Mat4 PerspectiveMatrix(float verticalFov, float aspect, float nearClip, float farClip);
/// An orthographic projection `halfHeight` world units from the centre to the top.
Mat4 OrthographicMatrix(float halfHeight, float aspect, float nearClip, float farClip);

/// Pixels (x, y) and distance in front of the eye (z) of a world point.
Vec3 WorldToScreenPoint(const View& view, Vec3 world);
/// The ray from the near plane through a screen point (pixels; z ignored).
Ray ScreenPointToRay(const View& view, Vec3 screen);

/// The six planes of a view volume (normals inwards), to cull boxes against.
class Frustum {
public:
    explicit Frustum(const Mat4& viewProjection);
    /// False only when the box lies wholly outside one plane.
    bool Intersects(const Bounds& box) const;

private:
    std::array<Vec4, 6> planes_{};
};

}  // namespace stage
