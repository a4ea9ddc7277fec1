/*
 * Answers questions about a Value by looking at which alternative it holds.
 */
#include "base/value.h"

#include <cmath>

namespace base {

const char* ValueTypeName(const Value& value) {
    // The order has to match the alternatives of the variant, whose index picks the name: a float
    // has index 3.
    static constexpr const char* names[] = {"none", "bool",  "int",     "float",  "text",
                                            "vec3", "int[]", "float[]", "text[]", "bool[]"};
    return names[value.index()];
}

bool IsFinite(const Value& value) {
    if (const float* f = std::get_if<float>(&value))
        return std::isfinite(*f);
    if (const Vec3Value* v = std::get_if<Vec3Value>(&value)) {
        return std::isfinite((*v)[0]) && std::isfinite((*v)[1]) && std::isfinite((*v)[2]);
    }
    // An empty list counts as finite, as do the types without floats.
    if (const auto* list = std::get_if<std::vector<float>>(&value)) {
        for (float f : *list)
            if (!std::isfinite(f))
                return false;
    }
    return true;
}

}  // namespace base
