/*
 * Publishes the sky, light and cloud settings under the names a schema knows them by, and
 * registers the component type as "Environment".
 */
#include "stage/render/environment.h"

namespace stage {

void Environment::Describe(Schema<Environment>& schema) {
    schema.Field("skyColor", &Environment::skyColor)
        .Field("horizonColor", &Environment::horizonColor)
        .Field("groundColor", &Environment::groundColor)
        .Field("ambientIntensity", &Environment::ambientIntensity)
        .Field("exposure", &Environment::exposure)
        .Field("cloudCover", &Environment::cloudCover)
        .Field("cloudColor", &Environment::cloudColor)
        .Field("cloudScale", &Environment::cloudScale)
        .Field("cloudWind", &Environment::cloudWind);
}
// The value matters less than its initialiser, whose call runs during static initialisation.
const bool registered = RegisterComponent<Environment>("Environment");

}  // namespace stage
