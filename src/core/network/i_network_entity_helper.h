#pragma once
/// An object that a player may own in a multiplayer game.

namespace varnholt::kestrane::core {

class INetworkEntityHelper {
public:
    virtual ~INetworkEntityHelper() = default;
    /// The id of the object's networked view; -1 for an object without one.
    virtual int GetNetworkId() = 0;
    /// Hands network ownership of the object to a team's player. Only teams do;
    /// other implementers raise a not-implemented error.
    virtual void TransferOwner(int teamId) = 0;
    /// True when the local client may act for the object: it has no networked view,
    /// the game is not a multiplayer game, or the local client owns the view.
    virtual bool IsMine() = 0;
};

}  // namespace varnholt::kestrane::core
