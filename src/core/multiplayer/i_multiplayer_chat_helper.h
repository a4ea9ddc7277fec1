#pragma once
/// The multiplayer chat as the lobby, the room layer, the set-up screen and the social
/// views tell it where the player is and what happened there.

#include <string>

namespace varnholt::kestrane::core {

class IMultiplayerChatHelper {
public:
    virtual ~IMultiplayerChatHelper() = default;
    virtual void HandlePlayerJoinedLobby() = 0;
    virtual void HandlePlayerLeftLobby() = 0;
    virtual void HandlePlayerJoinedRoom() = 0;
    virtual void HandlePlayerLeftRoom() = 0;
    virtual void HandleMasterSwitched(const std::string& masterNickName) = 0;
    virtual void HandlePlayerSelectedTeam(const std::string& nickName, int teamId) = 0;
    virtual void HandlePlayerViewSelected() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

}  // namespace varnholt::kestrane::core
