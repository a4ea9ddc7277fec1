#pragma once
/// The signed distance field of a model source: its primitives joined by smooth unions
/// (and carved by smooth cuts) in the order they are written. Negative inside, metres.

#include <glm/vec3.hpp>

#include "model_source.h"

namespace bake {

class Field {
public:
    explicit Field(const ModelSource& model);

    float Distance(glm::vec3 p) const;
    /// The material of the solid primitive whose own surface is nearest to `p`.
    int MaterialAt(glm::vec3 p) const;
    /// The direction of steepest increase, by central differences; unit length.
    glm::vec3 Normal(glm::vec3 p) const;

    /// A box holding the whole surface, with room for the blends.
    glm::vec3 Min() const { return min_; }
    glm::vec3 Max() const { return max_; }

private:
    const ModelSource& model_;
    glm::vec3 min_{0.0f};
    glm::vec3 max_{0.0f};
};

/// The distance from `p` to one primitive's surface.
float PrimitiveDistance(const Primitive& primitive, glm::vec3 p);

}  // namespace bake
