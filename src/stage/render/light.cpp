/*
 * Binds a light's data fields to its members and, on waking, turns the type text into the flag
 * that `Directional()` returns.
 */
#include "stage/render/light.h"

#include "base/log.h"
#include "stage/world/object.h"

namespace stage {

void Light::Describe(Schema<Light>& schema) {
    schema.Field("type", &Light::type_)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("castShadows", &Light::castShadows)
        .Field("shadowDistance", &Light::shadowDistance)
        .Field("shadowSoftness", &Light::shadowSoftness);
}
const bool registered = RegisterComponent<Light>("Light");

void Light::Awake() {
    // An unknown type is only logged: the flag keeps its value, directional unless
    // `SetDirectional` changed it.
    if (type_ == "directional" || type_ == "point")
        directional_ = type_ == "directional";
    else
        Log().Error(Owner().Path() + ": Light: type \"" + type_ + "\" is neither directional nor point");
}

}  // namespace stage
