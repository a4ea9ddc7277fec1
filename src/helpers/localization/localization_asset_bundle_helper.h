#pragma once
/// The contents of a text bundle: the text assets of its languages, by their names in
/// the bundle ("LocalizedText_de.json"). A table reads a bundle's members itself (see
/// `LocalizationHelper::LoadLocalizationAssetAsync`); this record lists them for the
/// tools that make bundles.
///
/// Scene field: "localizedTextAssets".

#include <string>
#include <vector>

#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

class LocalizationAssetBundleHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<LocalizationAssetBundleHelper>& schema) {
        schema.Field("localizedTextAssets", &LocalizationAssetBundleHelper::localizedTextAssets_);
    }

    const std::vector<std::string>& GetLocalizedTextAssets() const { return localizedTextAssets_; }

private:
    std::vector<std::string> localizedTextAssets_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
