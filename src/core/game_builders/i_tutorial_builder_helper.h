#pragma once
/// The builder of a tutorial game, as the tutorial views see it.

#include "core/game_builders/game_builder_events.h"

namespace varnholt::kestrane::core {

class ITutorialBuilderHelper {
public:
    virtual ~ITutorialBuilderHelper() = default;
    virtual TutorialActivatedEventHandler& OnTutorialActivated() = 0;
};

}  // namespace varnholt::kestrane::core
