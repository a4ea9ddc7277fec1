#pragma once
/// The order a player is giving a unit: none (idle), a move, an attack, or a tool.
/// Powerup records name the mode they are offered in by these value names.

#include <optional>
#include <string>
#include <string_view>

namespace varnholt::kestrane::core {

enum class PlayerInputModeId {
    None = -1,
    Move = 0,
    Combat = 1,
    Tool = 2,
};

/// The value's name ("Move"); a number without a name gives its digits.
std::string PlayerInputModeIdName(PlayerInputModeId id);
/// The value of that exact name (case-sensitive), none for any other text.
std::optional<PlayerInputModeId> ParsePlayerInputModeId(std::string_view name);

}  // namespace varnholt::kestrane::core
