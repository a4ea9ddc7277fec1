#pragma once
/// Markers that scene data carries on in-game canvases, without behaviour:
/// `CrossPlatformEntityHelper` holds a list of runtime platform names
/// ("disableOnPlatforms") and does nothing with it; `TutorialCanvasHelper` marks the
/// tutorial's canvas.

#include <string>
#include <vector>

#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

class CrossPlatformEntityHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<CrossPlatformEntityHelper>& schema) {
        schema.Field("disableOnPlatforms", &CrossPlatformEntityHelper::disableOnPlatforms_);
    }
    void DisableOnPlatform() {}
    const std::vector<std::string>& DisableOnPlatforms() const { return disableOnPlatforms_; }

private:
    std::vector<std::string> disableOnPlatforms_;
};

class TutorialCanvasHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<TutorialCanvasHelper>&) {}
};

}  // namespace varnholt::kestrane::core::stage_helpers
