#pragma once
/// Shows and hides the debug tools (the frame rate, the game speed buttons, the camera
/// sliders) with F3, so that they stay out of a player's way: all of them start hidden.
///
/// One set of tools is kept: a later copy (the start-up scene loaded again before each
/// battle) destroys its root object before the tools under it settle in.
///
/// Scene field: "targets", the objects shown and hidden together.

#include <vector>

#include "base/ref.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

class DebugPanelToggleHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<DebugPanelToggleHelper>& schema);

    /// Shows the targets when the first is hidden, else hides them all.
    void Toggle();
    bool IsShown() const;

    void Awake() override;
    void Update() override;

private:
    std::vector<base::Ref<::stage::Object>> targets_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
