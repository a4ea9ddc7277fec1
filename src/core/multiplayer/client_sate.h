#pragma once
/// A player's readiness as the room's player properties carry it ("tmsState",
/// "mclState", "clState"), as its number. The type's name keeps the spelling that
/// every part of the game uses.

namespace varnholt::kestrane::core {

enum class ClientSate {
    Unknown = -1,
    NotReady = 0,
    Ready = 1,
};

}  // namespace varnholt::kestrane::core
