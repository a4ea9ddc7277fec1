#pragma once
/// A debug aid for the scene author: once started it writes the screen's first drawn
/// frame to "Assets/screen_out.png" under the working folder.

#include "stage/world/component.h"
#include "stage/world/routine.h"
#include "stage/world/schema.h"

namespace varnholt::core::stage {

class CameraOutputHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<CameraOutputHelper>&) {}
    void Start() override;

    static constexpr const char* kFile = "Assets/screen_out.png";

private:
    ::stage::Routine WriteScreen();
};

}  // namespace varnholt::core::stage
