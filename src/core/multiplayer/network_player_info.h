#pragma once
/// One player of a multiplayer room as the room's player property "inf" carries it:
/// who the player is, which team slot it plays and the powerups of its kit. The slot
/// table of the room layer also holds AI and empty entries of this kind, which are
/// never sent.

#include <string>
#include <vector>

#include "core/game_config/player_type_id.h"

namespace varnholt::kestrane::core {

struct NetworkPlayerInfo {
    bool ActiveInGame = true;
    /// The platform user id when signed in to the platform games service, else the
    /// player's nickname.
    std::string SocialUserId;
    std::string NickName;
    PlayerTypeId PlayerType = PlayerTypeId::None;
    /// The team slot 0 to 3 the player chose; -1 until chosen.
    int TeamId = -1;
    /// One powerup id per kit slot, in slot order; an empty text for an empty slot.
    std::vector<std::string> AllPowerupIds;

    std::vector<std::string> GetPowerupsAll() const { return AllPowerupIds; }
    /// Inserts the id at `index`; an index past the end appends.
    void AddPowerup(const std::string& id, int index);
    /// Removes the first occurrence of the id, if any.
    void RemovePowerup(const std::string& id);

    friend bool operator==(const NetworkPlayerInfo&, const NetworkPlayerInfo&) = default;
};

}  // namespace varnholt::kestrane::core
