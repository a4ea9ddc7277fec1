// The codecs of schema.h that are not templates: numbers and object references.

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "stage/world/schema.h"

namespace stage::detail {

// NaN and infinities are refused here, so the range checks in ReadFloat and ReadWholeNumber
// compare finite values.
double ReadNumber(const DataReader& reader) {
    if (!reader.IsNumber())
        reader.Fail("expected a number");
    double n = reader.Number();
    if (!std::isfinite(n))
        reader.Fail("expected a finite number");
    return n;
}

float ReadFloat(const DataReader& reader) {
    double n = ReadNumber(reader);
    // Tested before the cast, because converting a double beyond float's range is undefined. 1e39
    // is refused, for instance, as the largest float is about 3.4e38.
    if (std::fabs(n) > std::numeric_limits<float>::max())
        reader.Fail(fmt::format("the number {} is too large", n));
    return static_cast<float>(n);
}

double ReadWholeNumber(const DataReader& reader, double low, double high) {
    double n = ReadNumber(reader);
    // 2.5 differs from its floor of 2 and is refused; -3.0 equals its floor and passes. Both
    // bounds below are inclusive.
    if (n != std::floor(n))
        reader.Fail("expected a whole number");
    if (n < low || n > high)
        reader.Fail(fmt::format("expected a whole number from {} to {}", low, high));
    return n;
}

// Null is assigned at once, but a path is only recorded and looked up when the deferred call runs.
// `assign` moves into that call, so whatever it captures must live until then. It returns false
// when the object found lacks the needed component.
void ReadObjectReference(const DataReader& reader, std::function<bool(Object*)> assign) {
    if (reader.IsNull()) {
        assign(nullptr);
        return;
    }
    if (!reader.IsString())
        reader.Fail("expected the path of an object, or null for none");
    std::string path = reader.String();
    if (path.empty())
        reader.Fail("an empty path names no object (write null for none)");
    reader.Defer([path = std::move(path), assign = std::move(assign)](ReferenceResolver& resolver) {
        Object* object = resolver.ResolveObject(path);
        if (!object)
            resolver.Fail("reference \"" + path + "\" names no object");
        if (!assign(object))
            resolver.Fail("object \"" + path + "\" lacks the component this field refers to");
    });
}

}  // namespace stage::detail
