/*
 * Builds the view and projection matrices, carries points between world and screen, and tests
 * boxes against a view volume. A `View` holds both matrices: one function runs a world point
 * forward through them, another takes a pixel back through their inverse, and a frustum gets its
 * planes from their product. Left-handed axes and depth from -1 to 1 are assumed throughout, so a
 * change of convention must reach every function here.
 */
#include "stage/render/view.h"

#include <glm/gtc/matrix_transform.hpp>

namespace stage {

Mat4 ViewMatrix(Vec3 position, Quat rotation) {
    const Mat4 pose = glm::translate(Mat4(1), position) * glm::mat4_cast(glm::normalize(rotation));
    return glm::inverse(pose);
}

Mat4 PerspectiveMatrix(float verticalFov, float aspect, float nearClip, float farClip) {
    return glm::perspectiveLH_NO(glm::radians(verticalFov), aspect, nearClip, farClip);
}

Mat4 OrthographicMatrix(float halfHeight, float aspect, float nearClip, float farClip) {
    const float halfWidth = halfHeight * aspect;
    return glm::orthoLH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClip, farClip);
}

Vec3 WorldToScreenPoint(const View& view, Vec3 world) {
    const Vec4 eye = view.view * Vec4(world, 1);
    const Vec4 clip = view.projection * eye;
    const Vec3 ndc = Vec3(clip) / clip.w;
    const Viewport& v = view.viewport;
    // With x from 0 and width 1280, an ndc.x of 0.5 lands on pixel 960. A negative z means the
    // point is behind the eye, where a perspective divide also mirrors x and y.
    return {v.x + (ndc.x * 0.5f + 0.5f) * v.width, v.y + (ndc.y * 0.5f + 0.5f) * v.height, eye.z};
}

Ray ScreenPointToRay(const View& view, Vec3 screen) {
    const Viewport& v = view.viewport;
    const float x = (screen.x - v.x) / v.width * 2 - 1;
    const float y = (screen.y - v.y) / v.height * 2 - 1;
    const Mat4 inverse = glm::inverse(view.ViewProjection());
    Vec4 nearPoint = inverse * Vec4(x, y, -1, 1);
    Vec4 farPoint = inverse * Vec4(x, y, 1, 1);
    const Vec3 from = Vec3(nearPoint) / nearPoint.w;
    const Vec3 to = Vec3(farPoint) / farPoint.w;
    return {from, Normalized(to - from)};
}

Frustum::Frustum(const Mat4& m) {
    // Rows of the matrix (glm is column-major).
    const auto row = [&](int r) { return Vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    // Inside means -w <= x <= w, so w + x >= 0 gives the left plane and w - x >= 0 the right.
    planes_ = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
               row(3) - row(1), row(3) + row(2), row(3) - row(2)};
    for (Vec4& p : planes_)
        p /= glm::length(Vec3(p));
}

bool Frustum::Intersects(const Bounds& box) const {
    const Vec3 center = box.Center();
    const Vec3 extents = box.Extents();
    for (const Vec4& p : planes_) {
        const Vec3 n(p);
        // How far the box reaches along the normal: n (0.6, 0.8, 0) with extents (1, 2, 3) gives
        // 2.2.
        const float reach = glm::dot(glm::abs(n), extents);
        if (glm::dot(n, center) + p.w < -reach)
            return false;
    }
    return true;
}

}  // namespace stage
