#pragma once
/// The local client's place in a multiplayer room, kept across scene loads (one per
/// stage; a later copy destroys its own object). It makes, joins, leaves and closes
/// rooms, keeps the room record ("inf"), the wait flag ("wc") and the local player's
/// record and readiness states up to date, and owns the four-slot table of who plays
/// which team (`MultiplayerRoomController`).
///
/// During a game it answers the builder's and the game manager's readiness questions,
/// names the room player of a team, takes a departed player's team out of the game,
/// holds turn hand-over while the master client's team has left (until a new master
/// clears the flag), and gives up the local player's turn, leaving the room and
/// disconnecting, once it has run idle for `DisconntectTimeMax` game seconds (with a
/// warning at `DisconnectTimeWarning` seconds left).
///
/// The room view, the chat, the multiplayer canvas, the map preview and the platform
/// sign-in are found in the loaded scenes; each may be absent.

#include <optional>
#include <string>
#include <vector>

#include "base/event.h"
#include "base/ref.h"
#include "core/multiplayer/client_sate.h"
#include "core/multiplayer/i_multiplayer_room_helper.h"
#include "core/multiplayer/multiplayer_room_controller.h"
#include "services/rooms/network.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core {
class IAuthenticationHelper;
class IMapPreviewAssetBundleHelper;
class IMultiplayerRoomView;
class ITeamHelper;
struct GameEventArgs;
struct TurnEventArgs;
}  // namespace varnholt::kestrane::core

namespace varnholt::kestrane::core::stage_helpers {

class GameControllerHelper;
class TurnControllerHelper;

using MultiplayerRoomEventHandler = base::Event<>;

class MultiplayerRoomHelper : public ::stage::Component, public IMultiplayerRoomHelper {
public:
    using ClientSate = core::ClientSate;

    static void Describe(::stage::Schema<MultiplayerRoomHelper>& schema);
    /// The kept room of a stage, or null when there is none.
    static MultiplayerRoomHelper* Instance(::stage::Stage& stage);

    /// Game seconds of an idle local turn before the player is taken out of the room.
    static constexpr float DisconntectTimeMax = 180;
    /// Seconds left of an idle turn when the warning shows.
    static constexpr float DisconnectTimeWarning = 60;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    /// The idle watchdog.
    void Update() override;

    // ---- rooms
    void CreateRoom(const std::string& roomName, int pvpValue, const std::string& playerName, bool isPrivate,
                    base::Ref<IGameConfigHelper> gameConfigHelper, const std::vector<UnitMap>& unitMaps,
                    base::Ref<IArenaHelper> arena) override;
    /// Leaves the lobby first when in one.
    void JoinRoom(const std::string& roomName) override;
    /// The master client alone in its room closes it first.
    void LeaveRoom();
    void LeaveRoomAndDisconnect();
    void QuitGame() { LeaveRoomAndDisconnect(); }
    /// Without leaving the room first.
    void Disconnect();
    /// `LeaveRoomAndDisconnect` of the stage's room, on the master client only.
    static void DisconnectMaster(::stage::Stage& stage);
    /// Not open, not listed, and the record says so.
    void CloseRoom();
    void OpenRoom();
    void OpenRoomAndMakeVisible();
    /// Leaves the room, clears the local player's data and removes the component's object.
    void Destroy();
    /// The lobby of a map: the lobby named after its title.
    static std::string GetTypedLobby(const std::string& mapName) { return mapName; }

    // ---- the game
    /// A team still in the game has been taken out: the master client's sets the wait
    /// flag, the local player's makes this client leave the room.
    void HandleTeamLeftGame(int teamId);
    bool IsMasterClient();
    /// True while the room's wait flag "wc" is set; false outside a room or without it.
    bool WaitForMasterValidation();
    void SetLocalPlayerTeamsState(ClientSate state);
    void SetMasterClientState(ClientSate state);
    void SetClientState(ClientSate state);
    /// The master client's "mclState"; Unknown without a master or the key.
    ClientSate GetMasterClientState();
    ClientSate GetClientState(const services::RoomPlayer& player);
    /// Every room player's "clState" is Ready (true for no players).
    bool GetClientStatesAll();
    /// Every room player's "tmsState" is present and Ready (true for no players).
    bool AllPlayerTeamsReady();
    /// The first room player whose record names that team; none, with the error
    /// logged, when no player does.
    std::optional<services::RoomPlayer> GetPlayerFromTeamId(int teamId);

    // ---- records
    NetworkPlayerInfo GetNetworkPlayerInfo(const NetworkPlayer& player) override;
    std::optional<NetworkPlayerInfo> GetNetworkPlayerInfo(int teamIndex) override;
    /// Parses a player record; a default one, with the fault logged, for a bad text.
    NetworkPlayerInfo GetNetworkPlayerInfo(const std::string& json);
    NetworkPlayerInfo GetMasterNetworkPlayerInfo();
    NetworkPlayerInfo GetLocalPlayerInfo() override { return localPlayerInfo_; }
    /// Writes the local player's record ("inf"), or removes it for none. Only the
    /// local player's own record can be written.
    void SetPlayerNetworkInfo(const NetworkPlayer& player, const std::optional<NetworkPlayerInfo>& info);
    NetworkRoomInfo GetNetworkRoomInfo() override;
    std::optional<std::vector<PlayerTypeId>> GetPlayerTypes() override;
    bool InRoom() override;
    int GetRoomSize() override;
    int GetMapArenaIndex() override;
    int GetPlayersInRoomCount() override;
    bool PlayerIsLocal(int playerIndex);
    /// The local player as the engine-free side names it; none outside a room.
    std::optional<NetworkPlayer> GetLocalPlayer();
    std::vector<std::optional<NetworkPlayerInfo>> GetNetworkPlayerDataAll() override {
        return multiplayerRoomController_.GetNetworkPlayerDataAll();
    }
    void RefreshNetworkPlayerData() { multiplayerRoomController_.RefreshNetworkPlayerData(); }
    void SyncLocalPlayer(const std::vector<base::Ref<IKitPowerupViewHelper>>& kitPowerups) override;
    void SetRoomFull(bool full);

    // ---- events (see the documentation of the room layer for when each is raised)
    MultiplayerRoomEventHandler OnPlayersInRoomChanged;
    /// Never raised: creating a room also joins it, and the join raises `OnPlayerJoinedRoom`.
    MultiplayerRoomEventHandler OnRoomCreated;
    MultiplayerRoomEventHandler OnPlayerJoinedRoom;
    MultiplayerRoomEventHandler OnRoomFull;
    MultiplayerRoomEventHandler OnRoomNotFull;
    MultiplayerRoomEventHandler OnMasterAssigned;
    MultiplayerRoomEventHandler OnPlayerCreated;
    MultiplayerRoomEventHandler OnPlayerCancelled;
    MultiplayerRoomEventHandler OnPlayerLeft;

private:
    services::Network& Net();
    /// Reads "inf", lets `change` alter it and writes it whole; nothing without a record.
    template <class Change>
    void RewriteRoomInfo(Change change);
    ClientSate ReadState(const services::RoomPlayer& player, const char* key);
    static NetworkPlayer AsPlayer(const services::RoomPlayer& player);

    // the service's callbacks
    void HandleCreatedRoom();
    void HandleCreateRoomFailed(const std::string& reason);
    void HandleJoinedRoom();
    void HandleLeftRoom();
    void HandlePlayerEntered(const services::RoomPlayer& player);
    void HandlePlayerLeft(const services::RoomPlayer& player);
    /// The departed player's entry of the slot table.
    std::optional<NetworkPlayerInfo> FindDepartedSlot(const services::RoomPlayer& player);
    void HandleMasterSwitched(const services::RoomPlayer& master);
    void HandlePlayersChanged();
    void ClearLocalPlayerData();

    // the game
    void FindGame();
    void WatchGame();
    void StopWatchingGame();
    void HandleGameStarted(const GameEventArgs& args);
    void HandleTurnBegin(const TurnEventArgs& args);

    MultiplayerRoomController multiplayerRoomController_;
    base::Ref<IMultiplayerRoomView> multiplayerRoomView_;
    base::Ref<IMapPreviewAssetBundleHelper> mapPreviewAssetBundle_;
    base::Ref<IAuthenticationHelper> authenticationHelper_;
    base::Ref<GameControllerHelper> gameControllerHelper_;
    base::Ref<TurnControllerHelper> turnControllerHelper_;
    base::Ref<ITeamHelper> playerTeam_;
    base::Ref<ITeamHelper> activeTeam_;
    float currentTurnTime_ = DisconntectTimeMax;
    bool shownWarning_ = false;
    NetworkPlayerInfo localPlayerInfo_;

    bool duplicate_ = false;
    bool listening_ = false;
    std::vector<base::HandlerId> networkHandlers_;
    base::Ref<GameControllerHelper> watchedGame_;
    base::Ref<TurnControllerHelper> watchedTurns_;
    base::HandlerId gameStartedHandler_;
    base::HandlerId turnBeginHandler_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
