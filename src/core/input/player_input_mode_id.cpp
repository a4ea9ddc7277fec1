/*
 * Both directions search one table, so each listed name parses back to its own value, and a new
 * mode needs its row here.
 */
#include "core/input/player_input_mode_id.h"

#include <array>
#include <utility>

namespace varnholt::kestrane::core {

namespace {
constexpr std::array<std::pair<PlayerInputModeId, std::string_view>, 4> kNames{{
    {PlayerInputModeId::None, "None"},
    {PlayerInputModeId::Move, "Move"},
    {PlayerInputModeId::Combat, "Combat"},
    {PlayerInputModeId::Tool, "Tool"},
}};
}  // namespace

std::string PlayerInputModeIdName(PlayerInputModeId id) {
    for (const auto& [value, name] : kNames) {
        if (value == id)
            return std::string(name);
    }
    // A value of 7 gives "7", which ParsePlayerInputModeId does not accept. None is listed, so it
    // gives "None" and not "-1".
    return std::to_string(static_cast<int>(id));
}

std::optional<PlayerInputModeId> ParsePlayerInputModeId(std::string_view name) {
    for (const auto& [value, valueName] : kNames) {
        if (valueName == name)
            return value;
    }
    return std::nullopt;
}

}  // namespace varnholt::kestrane::core
