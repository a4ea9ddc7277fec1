// ConnectivityFailureOnStartHelper: lets a still picture show the start-up's no-connection
// panel. Placed in a scene beside "preload" for kestrane-shot, it shows the panel at its
// first frame, as a connectivity probe that finds no host does.

#include "helpers/views/connectivity_view_helper.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"
#include "stage/world/stage.h"

namespace {

class ConnectivityFailureOnStartHelper : public stage::Component {
public:
    static void Describe(stage::Schema<ConnectivityFailureOnStartHelper>&) {}

    void Start() override {
        if (auto* panel = GetStage().FindObjectOfType<ConnectivityViewHelper>(true))
            panel->Show();
    }
};

const bool registered =
    stage::RegisterComponent<ConnectivityFailureOnStartHelper>("ConnectivityFailureOnStartHelper");

}  // namespace
