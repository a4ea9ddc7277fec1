/*
 * Runs the room table between a fake room and a fake view. The room supplies slot types and player
 * records, RefreshNetworkPlayerData combines them into four slots, and the view keeps what was
 * last shown in each. Both helpers are set before JoinRoom, and the test edits the room's fields
 * and then refreshes before it compares again. The last test checks the static slot counts, which
 * need no room at all.
 */
#include "core/multiplayer/multiplayer_room_controller.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "base/ref.h"
#include "core/multiplayer/i_multiplayer_room_helper.h"
#include "core/views/i_multiplayer_room_view.h"

namespace {

namespace core = varnholt::kestrane::core;
using core::NetworkPlayerInfo;
using core::PlayerTypeId;

/// A room of fixed slot types whose players' records are set by the test.
class FakeRoom : public base::Trackable, public core::IMultiplayerRoomHelper {
public:
    void CreateRoom(const std::string&, int, const std::string&, bool, base::Ref<core::IGameConfigHelper>,
                    const std::vector<core::UnitMap>&, base::Ref<core::IArenaHelper>) override {}
    void JoinRoom(const std::string&) override {}
    bool InRoom() override { return inRoom; }
    core::NetworkRoomInfo GetNetworkRoomInfo() override { return {}; }
    int GetRoomSize() override { return 0; }
    int GetMapArenaIndex() override { return 0; }
    std::vector<std::optional<NetworkPlayerInfo>> GetNetworkPlayerDataAll() override { return {}; }
    NetworkPlayerInfo GetLocalPlayerInfo() override { return {}; }
    // Starts as an empty optional, so until a test assigns a list the room reports that it has no
    // slot types, which is not the same as an empty list.
    std::optional<std::vector<PlayerTypeId>> GetPlayerTypes() override { return types; }
    int GetPlayersInRoomCount() override { return static_cast<int>(players.size()); }
    NetworkPlayerInfo GetNetworkPlayerInfo(const core::NetworkPlayer&) override { return {}; }
    // Matches on TeamId and ignores the map's key. If two records shared a team, the one whose key
    // sorts first would win. A record with team -1 matches none of the slots 0 to 3, which is how
    // a player can be in the room without a slot.
    std::optional<NetworkPlayerInfo> GetNetworkPlayerInfo(int teamIndex) override {
        for (const auto& [name, info] : players)
            if (info.TeamId == teamIndex)
                return info;
        return std::nullopt;
    }
    void SyncLocalPlayer(const std::vector<base::Ref<core::IKitPowerupViewHelper>>&) override {}

    bool inRoom = true;
    std::optional<std::vector<PlayerTypeId>> types;
    std::map<std::string, NetworkPlayerInfo> players;
};

/// The room view: what each slot last showed.
class FakeView : public base::Trackable, public core::IMultiplayerRoomView {
public:
    void SetPlayerTeamPending(int teamIndex, const std::optional<core::NetworkPlayer>&,
                              const std::optional<NetworkPlayerInfo>&) override {
        shown[teamIndex] = "pending";
    }
    void SetPlayerTeam(int teamIndex, const NetworkPlayerInfo& info) override {
        shown[teamIndex] = info.NickName;
    }
    // Each call overwrites the slot's entry, so only the last state remains. A slot that was never
    // shown has no entry, so comparing the whole map also catches a slot left out.
    std::map<int, std::string> shown;
};

NetworkPlayerInfo Human(const std::string& name, int team) {
    NetworkPlayerInfo info;
    info.NickName = name;
    info.PlayerType = PlayerTypeId::Human;
    info.TeamId = team;
    return info;
}

TEST(MultiplayerRoomController, TheTableHoldsFourSlotsFilledFromTheRoomAndShowsEach) {
    FakeRoom room;
    FakeView view;
    core::MultiplayerRoomController table;
    // Both fakes are declared before the table and so are destroyed after it, which keeps the
    // pointers it is given valid for its whole life.
    table.SetMultiplayerRoomHelper(base::Ref<core::IMultiplayerRoomHelper>(&room));
    table.SetMultiplayerRoomViewHelper(base::Ref<core::IMultiplayerRoomView>(&view));
    EXPECT_TRUE(table.GetNetworkPlayerDataAll().empty());  // until a room is made or joined
    table.JoinRoom(2);
    ASSERT_EQ(table.GetNetworkPlayerDataAll().size(), 4u);

    room.types = {PlayerTypeId::AI, PlayerTypeId::Human, PlayerTypeId::AI, PlayerTypeId::Human};
    // Ann holds slot 3. Bo is in the room with team -1, so slot 1 has to stay open although its
    // type is Human and a player is present.
    room.players = {{"Ann", Human("Ann", 3)}, {"Bo", Human("Bo", -1)}};
    table.RefreshNetworkPlayerData();
    const auto slots = table.GetNetworkPlayerDataAll();
    EXPECT_EQ(slots[0]->NickName, "AI Player 1");
    EXPECT_EQ(slots[0]->PlayerType, PlayerTypeId::AI);
    // The number in the name counts AI slots, not slot indexes: slot 2 is the second AI slot,
    // hence "AI Player 2", while its TeamId is the index 2. Slot 0 is likewise "AI Player 1".
    EXPECT_EQ(slots[2]->NickName, "AI Player 2");
    EXPECT_EQ(slots[2]->TeamId, 2);
    // An open human slot is an empty optional. An unused slot is different: it is read through the
    // arrow further down, so it must hold a record.
    EXPECT_FALSE(slots[1]);  // nobody has chosen it
    EXPECT_EQ(slots[3]->NickName, "Ann");
    EXPECT_EQ(view.shown, (std::map<int, std::string>{
                              {0, "AI Player 1"}, {1, "pending"}, {2, "AI Player 2"}, {3, "Ann"}}));

    // Bo takes slot 1; Ann goes; an unused slot holds an empty record.
    room.types->back() = PlayerTypeId::None;
    room.types->at(1) = PlayerTypeId::Human;
    room.players = {{"Bo", Human("Bo", 1)}};
    table.RefreshNetworkPlayerData();
    EXPECT_EQ(table.GetNetworkPlayerDataAll()[1]->NickName, "Bo");
    EXPECT_EQ(table.GetNetworkPlayerDataAll()[3]->PlayerType, PlayerTypeId::None);
    EXPECT_EQ(table.FindNetworkPlayerInfo("Bo")->TeamId, 1);
    EXPECT_FALSE(table.FindNetworkPlayerInfo("Ann"));

    // Outside a room nothing changes.
    room.inRoom = false;
    room.players.clear();
    table.RefreshNetworkPlayerData();
    // The fake room has no players left, so a refresh that took it in would have lost Bo.
    EXPECT_EQ(table.FindNetworkPlayerInfo("Bo")->TeamId, 1);
}

TEST(MultiplayerRoomController, CountsSlotsByType) {
    const std::vector<PlayerTypeId> types{PlayerTypeId::Human, PlayerTypeId::None, PlayerTypeId::AI,
                                          PlayerTypeId::Human};
    EXPECT_EQ(core::MultiplayerRoomController::GetPlayerTypeCount(types, PlayerTypeId::Human), 2);
    EXPECT_EQ(core::MultiplayerRoomController::GetPlayerTypeCount(types, PlayerTypeId::AI), 1);
    // None slots are left out: two Human and one AI among the four slots give 3.
    EXPECT_EQ(core::MultiplayerRoomController::GetRoomAllPlayerCount(types), 3);
}

}  // namespace
