#pragma once
/// The controllers of the Move and Combat views. The views only place and size what the
/// player sees (the move projector and touch area, the range disc), which is all engine
/// work, so their controllers hold nothing and do nothing; they are kept so that each
/// view pairs with a controller as every other input piece does.

namespace varnholt::kestrane::core {

class MoveInputViewController {};

class CombatInputViewController {};

}  // namespace varnholt::kestrane::core
