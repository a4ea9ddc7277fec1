#pragma once
/// The rules of a flame-thrower's burst: its cone widens and its flame shortens with
/// the shooter's inaccuracy and lengthens with the range bonus, and it sets burns on
/// whatever lies inside the cone and closer than the attacker's range. Each use starts
/// from the template's own values, so a pooled burst does not keep widening. Angles are
/// degrees, distances world units.

#include "core/maths/transformation_helper.h"

namespace varnholt::kestrane::core {

struct FlameShape {
    float coneAngle = 60;
    /// The particles' size-over-lifetime multiplier.
    float sizeMultiplier = 1;
    /// The particles' start lifetime, seconds.
    float startLifetime = 1;
};

class FlameBurstController {
public:
    /// Stores the template's values, taken once when the burst is first enabled.
    void SetTemplateShape(const FlameShape& shape) { templateShape = shape; }
    /// The shape for one burst.
    FlameShape Init(const Vector3& start, const Vector3& aimPoint, float attackerRange, float accuracy,
                    float bonusRange);
    /// Inside the cone (strictly) and strictly closer than the range.
    bool Burns(const Vector3& burstXYZ, const Vector3& holderXYZ) const;

    FlameShape templateShape;
    FlameShape shape;
    float accuracyMultiplier = 0.25f;
    float maxRange = 0;
    Vector3 direction{};

private:
    TransformationHelper transformationHelper;
};

}  // namespace varnholt::kestrane::core
