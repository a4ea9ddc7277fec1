#pragma once
/// The overlay of a multiplayer game, kept from the set-up screen through the game: the
/// lost-connection view and the idle-turn warning.

#include <string>

namespace varnholt::kestrane::core {

class IMultiplayerCanvasHelper {
public:
    virtual ~IMultiplayerCanvasHelper() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    /// Tells the player that the connection was lost, and why.
    virtual void ShowDisconnectView(const std::string& reason) = 0;
    virtual void HideDisconnectView() = 0;
    /// Warns that the player's turn will soon be given up for idleness.
    virtual void ShowAutoDisconnectWarning() = 0;
};

}  // namespace varnholt::kestrane::core
