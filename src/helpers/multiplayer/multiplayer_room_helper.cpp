#include "helpers/multiplayer/multiplayer_room_helper.h"

#include <algorithm>

#include "core/arenas/i_arena_helper.h"
#include "core/game_config/i_game_config_helper.h"
#include "core/identity/i_authentication_helper.h"
#include "core/map/i_map_preview_asset_bundle_helper.h"
#include "core/multiplayer/i_multiplayer_chat_helper.h"
#include "core/powerups/i_kit_powerup_view_helper.h"
#include "core/views/i_multiplayer_room_view.h"
#include "helpers/game_controller/game_controller_helper.h"
#include "helpers/multiplayer/network_records_json.h"
#include "helpers/multiplayer/room_property_keys.h"
#include "helpers/turn_controller/turn_controller_helper.h"

namespace varnholt::kestrane::core::stage_helpers {

using namespace room_keys;

void MultiplayerRoomHelper::Describe(::stage::Schema<MultiplayerRoomHelper>& /*schema*/) {}

MultiplayerRoomHelper* MultiplayerRoomHelper::Instance(::stage::Stage& stage) {
    return stage.Instance<MultiplayerRoomHelper>();
}

services::Network& MultiplayerRoomHelper::Net() {
    return GetStage().Get<services::Network>();
}

// ---------------------------------------------------------------- lifecycle

void MultiplayerRoomHelper::Awake() {
    ::stage::Stage& stage = GetStage();
    if (MultiplayerRoomHelper* kept = Instance(stage); kept && kept != this) {
        duplicate_ = true;
        stage.Destroy(Owner());
        return;
    }
    stage.SetInstance(this);
    ::stage::Object* root = &Owner();
    while (root->Parent())
        root = root->Parent();
    stage.KeepAcrossLoads(*root);
    multiplayerRoomView_ = stage.FindObjectOfType<IMultiplayerRoomView>(true);
    mapPreviewAssetBundle_ = stage.FindObjectOfType<IMapPreviewAssetBundleHelper>(true);
    authenticationHelper_ = stage.FindObjectOfType<IAuthenticationHelper>(true);
}

void MultiplayerRoomHelper::OnEnable() {
    if (duplicate_ || listening_)
        return;
    services::Network& net = Net();
    networkHandlers_ = {
        net.OnCreatedRoom.Add(this, &MultiplayerRoomHelper::HandleCreatedRoom),
        net.OnCreateRoomFailed.Add(this, &MultiplayerRoomHelper::HandleCreateRoomFailed),
        net.OnJoinedRoom.Add(this, &MultiplayerRoomHelper::HandleJoinedRoom),
        net.OnLeftRoom.Add(this, &MultiplayerRoomHelper::HandleLeftRoom),
        net.OnPlayerEntered.Add(this, &MultiplayerRoomHelper::HandlePlayerEntered),
        net.OnPlayerLeft.Add(this, &MultiplayerRoomHelper::HandlePlayerLeft),
        net.OnMasterSwitched.Add(this, &MultiplayerRoomHelper::HandleMasterSwitched),
    };
    listening_ = true;
    multiplayerRoomController_.SetMultiplayerRoomHelper(base::Ref<IMultiplayerRoomHelper>(this));
    multiplayerRoomController_.SetMultiplayerRoomViewHelper(multiplayerRoomView_);
}

void MultiplayerRoomHelper::OnDisable() {
    if (!listening_)
        return;
    if (services::Network* net = GetStage().TryGet<services::Network>()) {
        net->OnCreatedRoom.Remove(networkHandlers_[0]);
        net->OnCreateRoomFailed.Remove(networkHandlers_[1]);
        net->OnJoinedRoom.Remove(networkHandlers_[2]);
        net->OnLeftRoom.Remove(networkHandlers_[3]);
        net->OnPlayerEntered.Remove(networkHandlers_[4]);
        net->OnPlayerLeft.Remove(networkHandlers_[5]);
        net->OnMasterSwitched.Remove(networkHandlers_[6]);
    }
    networkHandlers_.clear();
    listening_ = false;
}

void MultiplayerRoomHelper::OnDestroy() {
    StopWatchingGame();
    if (Instance(GetStage()) == this)
        GetStage().SetInstance<MultiplayerRoomHelper>(nullptr);
}

void MultiplayerRoomHelper::Destroy() {
    if (InRoom()) {
        ClearLocalPlayerData();
        Net().LeaveRoom();
    }
    localPlayerInfo_ = {};
    if (Instance(GetStage()) == this)
        GetStage().SetInstance<MultiplayerRoomHelper>(nullptr);
    GetStage().Destroy(Owner());
}

// ---------------------------------------------------------------- rooms

void MultiplayerRoomHelper::CreateRoom(const std::string& roomName, int pvpValue,
                                       const std::string& playerName, bool isPrivate,
                                       base::Ref<IGameConfigHelper> gameConfigHelper,
                                       const std::vector<UnitMap>& /*unitMaps*/,
                                       base::Ref<IArenaHelper> arena) {
    if (!gameConfigHelper) {
        Log().Errorf("{}: a room cannot be created without a game configuration", Owner().Path());
        return;
    }
    NetworkRoomInfo info;
    info.roomName = roomName;
    info.hostName = playerName;
    info.playerTypes = gameConfigHelper->GetPlayerTypes();
    info.maxPlayers = MultiplayerRoomController::GetPlayerTypeCount(info.playerTypes, PlayerTypeId::Human);
    info.isOpen = true;
    info.isFull = false;
    info.inProgress = false;
    info.mapType = gameConfigHelper->GetMapType();
    info.gameType = gameConfigHelper->GetGameType();
    info.gameMode = gameConfigHelper->GetGameMode();
    info.allowedUnits = gameConfigHelper->GetAllowedUnitTypes();
    info.startUnitCount = gameConfigHelper->GetStartUnitCount();
    info.matieralSetId = gameConfigHelper->GetMaterialSetId();
    info.mapId = gameConfigHelper->GetCampaignId();
    if (arena) {
        info.arenaIndex = arena->GetArenaIndex();
        info.arenaName = arena->GetName();
    }
    info.currentTeamCount = MultiplayerRoomController::GetPlayerTypeCount(info.playerTypes, PlayerTypeId::AI);
    info.PVPValue = pvpValue;

    wire::Properties properties{{"C0", roomName},
                                {kInfo, ToJson(info)},
                                {"map", static_cast<std::int32_t>(info.mapId)},
                                {kWait, false}};
    wire::RoomOptions options{info.maxPlayers, true, !isPrivate, {kInfo, "C0"}};
    const std::string lobby =
        GetTypedLobby(mapPreviewAssetBundle_ ? mapPreviewAssetBundle_->GetMapTitle() : std::string());
    Net().CreateRoom(roomName, lobby, std::move(options), std::move(properties));
}

void MultiplayerRoomHelper::JoinRoom(const std::string& roomName) {
    services::Network& net = Net();
    if (net.InLobby())
        net.LeaveLobby();
    net.JoinRoom(roomName);
}

void MultiplayerRoomHelper::LeaveRoom() {
    services::Network& net = Net();
    if (!net.IsConnected() || !net.InRoom())
        return;
    if (net.IsMasterClient() && net.Room()->players.size() == 1)
        CloseRoom();
    net.LeaveRoom();
}

void MultiplayerRoomHelper::LeaveRoomAndDisconnect() {
    LeaveRoom();
    Net().Disconnect();
}

void MultiplayerRoomHelper::Disconnect() {
    Net().Disconnect();
}

void MultiplayerRoomHelper::DisconnectMaster(::stage::Stage& stage) {
    MultiplayerRoomHelper* room = Instance(stage);
    if (room && room->IsMasterClient())
        room->LeaveRoomAndDisconnect();
}

void MultiplayerRoomHelper::CloseRoom() {
    if (!InRoom())
        return;
    Net().SetRoomState(false, false);
    RewriteRoomInfo([](NetworkRoomInfo& info) { info.isOpen = false; });
}

void MultiplayerRoomHelper::OpenRoom() {
    if (InRoom())
        Net().SetRoomState(true, Net().Room()->options.visible);
}

void MultiplayerRoomHelper::OpenRoomAndMakeVisible() {
    if (InRoom())
        Net().SetRoomState(true, true);
}

void MultiplayerRoomHelper::SetRoomFull(bool full) {
    RewriteRoomInfo([full](NetworkRoomInfo& info) { info.isFull = full; });
}

template <class Change>
void MultiplayerRoomHelper::RewriteRoomInfo(Change change) {
    services::Network& net = Net();
    if (!net.InRoom() || !TextOf(net.Room()->properties, kInfo))
        return;
    NetworkRoomInfo info = GetNetworkRoomInfo();
    change(info);
    net.SetRoomProperties({{kInfo, ToJson(info)}});
}

// ---------------------------------------------------------------- the room's state

bool MultiplayerRoomHelper::InRoom() {
    return Net().InRoom();
}

bool MultiplayerRoomHelper::IsMasterClient() {
    return Net().IsMasterClient();
}

int MultiplayerRoomHelper::GetRoomSize() {
    const services::RoomInfo* room = Net().Room();
    return room ? room->options.maxPlayers : 0;
}

int MultiplayerRoomHelper::GetMapArenaIndex() {
    return GetNetworkRoomInfo().arenaIndex;
}

int MultiplayerRoomHelper::GetPlayersInRoomCount() {
    const services::RoomInfo* room = Net().Room();
    return room ? static_cast<int>(room->players.size()) : 0;
}

bool MultiplayerRoomHelper::PlayerIsLocal(int playerIndex) {
    const services::RoomInfo* room = Net().Room();
    if (!room || playerIndex < 0 || playerIndex >= static_cast<int>(room->players.size()))
        return false;
    return room->players[static_cast<std::size_t>(playerIndex)].actor == Net().LocalActor();
}

std::optional<NetworkPlayer> MultiplayerRoomHelper::GetLocalPlayer() {
    const services::RoomPlayer* self = Net().LocalPlayer();
    return self ? std::optional(AsPlayer(*self)) : std::nullopt;
}

NetworkPlayer MultiplayerRoomHelper::AsPlayer(const services::RoomPlayer& player) {
    return {static_cast<int>(player.actor), player.nickname};
}

bool MultiplayerRoomHelper::WaitForMasterValidation() {
    const services::RoomInfo* room = Net().Room();
    if (!room)
        return false;
    auto it = room->properties.find(kWait);
    const bool* set = it == room->properties.end() ? nullptr : std::get_if<bool>(&it->second);
    return set && *set;
}

// ---------------------------------------------------------------- readiness

MultiplayerRoomHelper::ClientSate MultiplayerRoomHelper::ReadState(const services::RoomPlayer& player,
                                                                   const char* key) {
    auto it = player.properties.find(key);
    const std::int32_t* value =
        it == player.properties.end() ? nullptr : std::get_if<std::int32_t>(&it->second);
    return value ? static_cast<ClientSate>(*value) : ClientSate::Unknown;
}

void MultiplayerRoomHelper::SetLocalPlayerTeamsState(ClientSate state) {
    Net().SetLocalPlayerProperties({{kTeamsState, static_cast<std::int32_t>(state)}});
}

void MultiplayerRoomHelper::SetMasterClientState(ClientSate state) {
    Net().SetLocalPlayerProperties({{kMasterClientState, static_cast<std::int32_t>(state)}});
}

void MultiplayerRoomHelper::SetClientState(ClientSate state) {
    Net().SetLocalPlayerProperties({{kClientState, static_cast<std::int32_t>(state)}});
}

MultiplayerRoomHelper::ClientSate MultiplayerRoomHelper::GetMasterClientState() {
    const services::RoomInfo* room = Net().Room();
    if (!room)
        return ClientSate::Unknown;
    for (const services::RoomPlayer& player : room->players)
        if (player.actor == room->master)
            return ReadState(player, kMasterClientState);
    return ClientSate::Unknown;
}

MultiplayerRoomHelper::ClientSate MultiplayerRoomHelper::GetClientState(const services::RoomPlayer& player) {
    return ReadState(player, kClientState);
}

bool MultiplayerRoomHelper::GetClientStatesAll() {
    const services::RoomInfo* room = Net().Room();
    return !room || std::all_of(room->players.begin(), room->players.end(), [this](const auto& player) {
        return ReadState(player, kClientState) == ClientSate::Ready;
    });
}

bool MultiplayerRoomHelper::AllPlayerTeamsReady() {
    const services::RoomInfo* room = Net().Room();
    return !room || std::all_of(room->players.begin(), room->players.end(), [this](const auto& player) {
        return ReadState(player, kTeamsState) == ClientSate::Ready;
    });
}

// ---------------------------------------------------------------- records

NetworkPlayerInfo MultiplayerRoomHelper::GetNetworkPlayerInfo(const NetworkPlayer& player) {
    if (player.ActorNumber == Net().LocalActor())
        return localPlayerInfo_;
    const services::RoomPlayer* found = Net().FindPlayer(player.ActorNumber);
    const std::string* json = found ? TextOf(found->properties, kInfo) : nullptr;
    if (!json) {
        Log().Errorf("Network Player Info [inf] not found for player: {}", player.NickName);
        return {};
    }
    try {
        return ParseNetworkPlayerInfo(*json);
    } catch (const NetworkRecordError& e) {
        Log().Errorf("{}: player {} (\"{}\") sent {}; taken as a player without a team", Owner().Path(),
                     player.ActorNumber, player.NickName, e.what());
        return {};
    }
}

std::optional<NetworkPlayerInfo> MultiplayerRoomHelper::GetNetworkPlayerInfo(int teamIndex) {
    const services::RoomInfo* room = Net().Room();
    if (!room)
        return std::nullopt;
    for (const services::RoomPlayer& player : room->players)
        if (NetworkPlayerInfo info = GetNetworkPlayerInfo(AsPlayer(player)); info.TeamId == teamIndex)
            return info;
    return std::nullopt;
}

NetworkPlayerInfo MultiplayerRoomHelper::GetNetworkPlayerInfo(const std::string& json) {
    try {
        return ParseNetworkPlayerInfo(json);
    } catch (const NetworkRecordError& e) {
        Log().Errorf("{}: {}; taken as a player without a team", Owner().Path(), e.what());
        return {};
    }
}

NetworkPlayerInfo MultiplayerRoomHelper::GetMasterNetworkPlayerInfo() {
    services::Network& net = Net();
    if (net.IsMasterClient())
        return localPlayerInfo_;
    const services::RoomPlayer* master = net.FindPlayer(net.MasterActor());
    return master ? GetNetworkPlayerInfo(AsPlayer(*master)) : NetworkPlayerInfo{};
}

std::optional<services::RoomPlayer> MultiplayerRoomHelper::GetPlayerFromTeamId(int teamId) {
    if (const services::RoomInfo* room = Net().Room())
        for (const services::RoomPlayer& player : room->players)
            if (GetNetworkPlayerInfo(AsPlayer(player)).TeamId == teamId)
                return player;
    Log().Errorf("Team {} is not a Network Player.", teamId);
    return std::nullopt;
}

void MultiplayerRoomHelper::SetPlayerNetworkInfo(const NetworkPlayer& player,
                                                 const std::optional<NetworkPlayerInfo>& info) {
    services::Network& net = Net();
    if (player.ActorNumber != net.LocalActor()) {
        Log().Errorf("{}: the record of player {} (\"{}\") is that player's to write; not written",
                     Owner().Path(), player.ActorNumber, player.NickName);
        return;
    }
    if (info)
        localPlayerInfo_ = *info;
    net.SetLocalPlayerProperties(
        {{kInfo, info ? base::Value(ToJson(*info)) : base::Value(std::monostate{})}});
}

NetworkRoomInfo MultiplayerRoomHelper::GetNetworkRoomInfo() {
    const services::RoomInfo* room = Net().Room();
    const std::string* json = room ? TextOf(room->properties, kInfo) : nullptr;
    if (!json)
        return {};
    try {
        return ParseNetworkRoomInfo(*json);
    } catch (const NetworkRecordError& e) {
        Log().Errorf("{}: room \"{}\" holds {}; taken as an empty record", Owner().Path(), room->name,
                     e.what());
        return {};
    }
}

std::optional<std::vector<PlayerTypeId>> MultiplayerRoomHelper::GetPlayerTypes() {
    // A room without its record is treated as no room: nothing here may write one.
    const services::RoomInfo* room = Net().Room();
    if (!room || !TextOf(room->properties, kInfo))
        return std::nullopt;
    return GetNetworkRoomInfo().playerTypes;
}

void MultiplayerRoomHelper::SyncLocalPlayer(
    const std::vector<base::Ref<IKitPowerupViewHelper>>& kitPowerups) {
    for (std::size_t i = 0; i < kitPowerups.size(); ++i) {
        IKitPowerupViewHelper* view = kitPowerups[i].Get();
        localPlayerInfo_.AddPowerup(view ? view->GetMetadata().Id : std::string(), static_cast<int>(i));
    }
    if (std::optional<NetworkPlayer> self = GetLocalPlayer())
        SetPlayerNetworkInfo(*self, localPlayerInfo_);
}

// ---------------------------------------------------------------- the service's callbacks

void MultiplayerRoomHelper::HandleCreatedRoom() {
    multiplayerRoomController_.CreateRoom(GetRoomSize());
}

void MultiplayerRoomHelper::HandleCreateRoomFailed(const std::string& reason) {
    Log().Errorf("Failed to create a room. | {}", reason);
}

void MultiplayerRoomHelper::HandleJoinedRoom() {
    services::Network& net = Net();
    multiplayerRoomController_.JoinRoom(GetRoomSize());
    const bool signedIn = authenticationHelper_ && authenticationHelper_->GetAuthenticated();
    NetworkPlayerInfo info;
    info.SocialUserId = signedIn ? authenticationHelper_->GetUserId() : net.Nickname();
    info.NickName = net.Nickname();
    info.PlayerType = PlayerTypeId::Human;
    info.TeamId = -1;
    if (std::optional<NetworkPlayer> self = GetLocalPlayer())
        SetPlayerNetworkInfo(*self, info);
    OnPlayerCreated.Raise();
    HandlePlayersChanged();
    OnPlayerJoinedRoom.Raise();
    if (auto* chat = GetStage().FindObjectOfType<IMultiplayerChatHelper>(true))
        chat->HandlePlayerJoinedRoom();
    FindGame();
    WatchGame();
}

void MultiplayerRoomHelper::HandleLeftRoom() {
    HandlePlayersChanged();
    if (auto* chat = GetStage().FindObjectOfType<IMultiplayerChatHelper>(true))
        chat->HandlePlayerLeftRoom();
    // The relay hands the master role on by itself; the player's properties went with
    // it, so only the local record is left to clear.
    localPlayerInfo_ = {};
    activeTeam_ = {};
    StopWatchingGame();
    OnPlayerLeft.Raise();
}

void MultiplayerRoomHelper::ClearLocalPlayerData() {
    Net().SetLocalPlayerProperties({{kInfo, std::monostate{}},
                                    {kMasterClientState, static_cast<std::int32_t>(ClientSate::Unknown)},
                                    {kClientState, static_cast<std::int32_t>(ClientSate::Unknown)},
                                    {kTeamsState, static_cast<std::int32_t>(ClientSate::Unknown)}});
    localPlayerInfo_ = {};
}

void MultiplayerRoomHelper::HandlePlayerEntered(const services::RoomPlayer& /*player*/) {
    HandlePlayersChanged();
}

void MultiplayerRoomHelper::HandlePlayersChanged() {
    OnPlayersInRoomChanged.Raise();
    const std::optional<std::vector<PlayerTypeId>> types = GetPlayerTypes();
    if (!types)
        return;
    const bool full =
        GetPlayersInRoomCount() == MultiplayerRoomController::GetPlayerTypeCount(*types, PlayerTypeId::Human);
    SetRoomFull(full);
    if (full)
        OnRoomFull.Raise();
    else
        OnRoomNotFull.Raise();
}

void MultiplayerRoomHelper::HandleMasterSwitched(const services::RoomPlayer& master) {
    HandlePlayersChanged();
    Log().Infof("Master client switched to: {}", master.nickname);
    wire::Properties changes{{kWait, false}};
    if (TextOf(Net().Room()->properties, kInfo)) {
        NetworkRoomInfo info = GetNetworkRoomInfo();
        info.hostName = master.nickname;
        changes.emplace(kInfo, ToJson(info));
    }
    Net().SetRoomProperties(std::move(changes));
    OnMasterAssigned.Raise();
    if (auto* chat = GetStage().FindObjectOfType<IMultiplayerChatHelper>(true))
        chat->HandleMasterSwitched(master.nickname);
}

namespace {
const bool registered = ::stage::RegisterComponent<MultiplayerRoomHelper>("MultiplayerRoomHelper");
}

}  // namespace varnholt::kestrane::core::stage_helpers
