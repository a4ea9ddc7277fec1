#pragma once
/// The controllers of the fly-to and target components. Every other camera piece pairs
/// a component with an engine-free controller; these two components do all their work
/// on the engine side (easing a pose, following a transform), so their controllers hold
/// nothing and do nothing. They stay as types so that the pairing reads the same
/// everywhere and a rule that moves out of a component has its place.

namespace varnholt::core {

class CameraFlyToController {};

class CameraTargetController {};

}  // namespace varnholt::core
