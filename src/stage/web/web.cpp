/*
 * Passes the stage's unscaled time to the client each frame until the stage quits.
 */
#include "stage/web/web.h"

namespace stage {

Web::~Web() {
    client_.CancelAll("the stage quit");
}

void Web::BeginFrame() {
    if (stage_.HasQuit())
        client_.CancelAll("the stage quit");
    else
        client_.Update(stage_.GetClock().UnscaledTime());
}

}  // namespace stage
