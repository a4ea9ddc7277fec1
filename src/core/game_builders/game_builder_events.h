#pragma once
/// The events of the game builders: the build is complete, and the tutorial of a
/// tutorial arena has been activated.

#include "base/event.h"
#include "base/ref.h"

namespace varnholt::kestrane::core {

class ITutorialHelper;

/// OnBuildComplete.
using GameBuilderEventHandler = base::Event<>;
/// OnTutorialActivated: the tutorial that has just been activated.
using TutorialActivatedEventHandler = base::Event<base::Ref<ITutorialHelper>>;

}  // namespace varnholt::kestrane::core
