#pragma once
/// Which chats the player sees, as the profile stores it. A new record has every flag
/// off; each store supplies its own defaults.

namespace varnholt::kestrane::core::stage_helpers {

struct UserChatSettings {
    bool ShowAppChat = false;
    bool ShowLobbyChat = false;
    bool ShowRoomChat = false;
    bool HideChannelNames = false;

    friend bool operator==(const UserChatSettings&, const UserChatSettings&) = default;
};

}  // namespace varnholt::kestrane::core::stage_helpers
