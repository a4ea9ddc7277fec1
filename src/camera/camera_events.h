#pragma once
/// The events of the camera library: a reset, an animation, a circle, a flight and a
/// glide of the camera target have reached a point or ended. None carries arguments.

#include "base/event.h"

namespace varnholt::core {

using CameraHelperEventHandler = base::Event<>;
using CameraAnimationEventHandler = base::Event<>;
using CameraCircleEventHandler = base::Event<>;
using CameraFlyToEventHandler = base::Event<>;
using LerpToEventHandler = base::Event<>;

}  // namespace varnholt::core
