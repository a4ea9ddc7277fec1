/*
 * Runs several complete clients in one process, each a stage with its own network connection to a
 * shared relay, and checks what the room helper writes, reads and announces on each of them. The
 * fixture builds a client's scene, hooks up its event log, connects it and lets it create or join
 * a room; a longer helper then carries three clients into a running game. The tests cover the room
 * and player records, readiness, the change of master, the idle countdown and departures. What one
 * client writes reaches the others only as the stages tick, so nearly every check of another
 * client's view follows a tick or a wait on a condition.
 */
#include "helpers/multiplayer/multiplayer_room_helper.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>

#include "../game_manager/session_scene.h"
#include "core/multiplayer/i_multiplayer_canvas_helper.h"
#include "core/powerups/i_kit_powerup_view_helper.h"
#include "helpers/game_config/game_config_helper.h"
#include "helpers/game_controller/game_controller_helper.h"
#include "helpers/multiplayer/network_records_json.h"
#include "helpers/teams/team_helper.h"
#include "helpers/turn_actions/team_turn_action_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "stage/world/scenes.h"
#include "support/relay_stages.h"

namespace {

namespace core = varnholt::kestrane::core;
namespace helpers = varnholt::kestrane::core::stage_helpers;
using core::ClientSate;
using core::PlayerTypeId;
using helpers::MultiplayerRoomHelper;

/// The multiplayer canvas as the idle watchdog sees it: it counts its warnings.
class CountingCanvas : public stage::Component, public core::IMultiplayerCanvasHelper {
public:
    static void Describe(stage::Schema<CountingCanvas>& /*schema*/) {}
    void Show() override {}
    void Hide() override {}
    void ShowDisconnectView(const std::string& /*reason*/) override {}
    void HideDisconnectView() override {}
    void ShowAutoDisconnectWarning() override { ++warnings; }
    int warnings = 0;
};
// The initialiser runs the registration as part of static initialisation, so the type is known
// before a test adds the component; the constant itself is not read again.
const bool canvasRegistered = stage::RegisterComponent<CountingCanvas>("RoomTestCanvas");

/// One slot of the powerup kit.
class KitSlot : public base::Trackable, public core::IKitPowerupViewHelper {
public:
    explicit KitSlot(std::string id) { metadata_.Id = std::move(id); }
    void SetMetadata(const core::PowerupMetadata& metadata) override { metadata_ = metadata; }
    core::PowerupMetadata GetMetadata() override { return metadata_; }
    void Enable() override {}
    void Disable() override {}
    void ClearPowerup() override {}
    void UpdatePowerupNameView(const std::string&) override {}
    void UpdatePowerupImageView(const std::vector<std::uint8_t>&) override {}
    void SetPowerup(const core::PowerupMetadata& metadata) override { metadata_ = metadata; }

private:
    core::PowerupMetadata metadata_;
};

// One simulated player. The pointers refer into its stage and own nothing, so they are good only
// as long as that stage lives; they stay null until AddClient has filled them.
struct Client {
    stage::Stage* stage = nullptr;
    services::Network* net = nullptr;
    MultiplayerRoomHelper* room = nullptr;
    helpers::GameConfigHelper* config = nullptr;
    // One letter per room event in the order raised: F for full, n for not full, M for a master
    // assigned, x for a player cancelled. Tests compare the string to check both the count and the
    // order.
    std::string events;
};

/// Clients that meet through the room layer itself: the first makes the room with the
/// configured game (four slots), the others join it by name. Each client's scene holds
/// the configuration, the turn order and three networked teams with the real turn
/// actions, as the game's own scenes do, so that the room finds the game when joined.
class RoomLayer : public testing_support::RelayStages {
protected:
    // Builds the scene first, then the room helper, then the connection, and returns once
    // connected but not yet in a room. The team goes into the local configuration only; the
    // player's record in the room gets its seat from TakeSeat.
    Client& AddClient(const std::string& nickname, std::vector<PlayerTypeId> types, int team) {
        Client& c = clients.emplace_back();
        c.stage = &AddStage();
        session_scene::AddContent(*c.stage);
        std::string teams = R"({"template": "Network Turn Order"},)";
        // Each object, the last one too, ends with a comma, because the text is a fragment that
        // SceneText places among other objects.
        for (int id = 0; id < 3; ++id)
            teams += session_scene::TeamObject(id, true) + ",";
        c.stage->GetScenes().LoadFromText("battle", battle_scene::SceneText(2, 0, teams),
                                          stage::LoadMode::Single, "battle.json");
        c.config = helpers::GameConfigHelper::Instance(*c.stage);
        c.config->SetPlayerTypes(types);
        c.config->SetPlayerTeamId(team);
        c.room = &c.stage->CreateObject("Multiplayer Room").AddComponent<MultiplayerRoomHelper>();
        // The handlers are added before connecting, so events raised by the client's own entry
        // into a room are logged as well. They keep a reference to the client and a pointer to a
        // string literal, which both outlive the call.
        const auto note = [&c](const char* what) { return [&c, what] { c.events += what; }; };
        c.room->OnRoomFull.Add(note("F"));
        c.room->OnRoomNotFull.Add(note("n"));
        c.room->OnMasterAssigned.Add(note("M"));
        c.room->OnPlayerCancelled.Add(note("x"));
        c.net = &c.stage->Get<services::Network>();
        c.net->SetTransport(relay.Connect());
        c.net->Connect({nickname, ""});
        TickUntil([&c] { return c.net->IsConnected(); });
        return c;
    }
    // Returns only once the network reports the room as joined, so a caller can read the records
    // at once. The 25 passed here is the value the first test expects back as PVPValue.
    Client& Create(const std::string& nickname, std::vector<PlayerTypeId> types,
                   const std::string& room = "Battle") {
        Client& c = AddClient(nickname, types, 0);
        c.room->CreateRoom(room, 25, nickname, false, base::Ref<core::IGameConfigHelper>(c.config), {},
                           nullptr);
        TickUntil([&c] { return c.net->InRoom(); });
        return c;
    }
    // Copies the slot types from the first client, so Create must have run before it; with no
    // client yet, front() would have nothing to refer to.
    Client& Enter(const std::string& nickname, int team, const std::string& room = "Battle") {
        Client& c = AddClient(nickname, clients.front().config->GetPlayerTypes(), team);
        c.room->JoinRoom(room);
        TickUntil([&c] { return c.net->InRoom(); });
        return c;
    }
    // Changes one member by reading the whole record, editing it and writing it back, since the
    // setter takes a complete record; a fresh one would lose the nickname and the kit. Other
    // clients see the seat only after some ticks.
    static void TakeSeat(Client& c, int team) {
        core::NetworkPlayerInfo info = c.room->GetLocalPlayerInfo();
        info.TeamId = team;
        c.room->SetPlayerNetworkInfo(*c.room->GetLocalPlayer(), info);
    }
    /// The room's record as client `i` reads it.
    core::NetworkRoomInfo Record(std::size_t i) { return clients[i].room->GetNetworkRoomInfo(); }

    /// Three players in seats 0 to 2 (the first the master) play a started game: the
    /// slot tables are refreshed and each human team belongs to its player.
    void StartThreePlayerGame(const std::string& second = "P1", const std::string& third = "P2") {
        const std::vector<PlayerTypeId> types{PlayerTypeId::Human, PlayerTypeId::Human, PlayerTypeId::Human,
                                              PlayerTypeId::None};
        // Join order, index in the client list and team id are the same number here, 0 to 2. The
        // tests rely on it when they use clients[1] for the player of team 1.
        TakeSeat(Create("P0", types), 0);
        TakeSeat(Enter(second, 1), 1);
        TakeSeat(Enter(third, 2), 2);
        // Every client has every seat.
        TickUntil([&] {
            for (Client& c : clients)
                for (const services::RoomPlayer& player : c.net->Room()->players) {
                    // A player's record may not have arrived yet, or may still hold the default
                    // TeamId of -1; both mean that the seat is unknown. The end check comes first
                    // so that the iterator is not dereferenced when the key is absent.
                    auto info = player.properties.find("inf");
                    if (info == player.properties.end() ||
                        helpers::ParseNetworkPlayerInfo(std::get<std::string>(info->second)).TeamId < 0)
                        return false;
                }
            return true;
        });
        // Each client starts the game for itself. The player tables are refreshed first, which is
        // why the wait above must have seen every seat on every client, and the first turn begins
        // only after the game has started.
        for (Client& c : clients) {
            c.room->RefreshNetworkPlayerData();
            auto* turns = Turns(c);
            auto* game = c.stage->FindObjectOfType<helpers::GameControllerHelper>(true);
            turns->Enable();
            std::vector<base::Ref<core::ITeamHelper>> teams;
            for (auto* team : c.stage->FindObjectsOfType<helpers::TeamHelper>(true))
                teams.emplace_back(team);
            turns->CreateTeams(teams, c.config->GetPlayerTypes());
            turns->SetPlayerTeamId(c.config->GetPlayerTeam());
            turns->Init();
            game->Enable();
            game->Initialise();
            game->StartGame();
            turns->InitTurn();
        }
        // The first client hands out all three teams, passing each team's id as its new owner. The
        // change travels through the relay, so the two others are polled until they hold their
        // own; PlayTurn picks the acting client by IsMine and would otherwise find nobody.
        for (auto* team : clients[0].stage->FindObjectsOfType<helpers::TeamHelper>(true))
            team->TransferOwner(team->GetTeamId());
        TickUntil([&] { return Team(clients[2], 2).IsMine() && Team(clients[1], 1).IsMine(); });
    }
    static helpers::TurnControllerHelper* Turns(Client& c) {
        return c.stage->FindObjectOfType<helpers::TurnControllerHelper>(true);
    }
    // Throws when the id is absent, so a wrong id ends the test with a message instead of handing
    // back a null to dereference.
    static helpers::TeamHelper& Team(Client& c, int id) {
        for (auto* team : c.stage->FindObjectsOfType<helpers::TeamHelper>(true))
            if (team->GetTeamId() == id)
                return *team;
        throw std::logic_error("no team " + std::to_string(id));
    }
    /// The active team's player ends its turn.
    void PlayTurn() {
        // The turn is read from the first client still in the room, because one that has left no
        // longer follows the game. After the first client's departure, for example, the second one
        // answers.
        int active = -1;
        for (Client& c : clients)
            if (c.net->InRoom() && active < 0)
                active = Turns(c)->GetActiveTeamId();
        for (Client& c : clients) {
            // The team is looked up before the room check, so the scene of a client that has left
            // must still contain it, even if the team is out of the game. The return below makes
            // sure that only one client ends the turn.
            helpers::TeamHelper& team = Team(c, active);
            if (c.net->InRoom() && team.IsMine()) {
                auto* actions = team.GetComponent<helpers::TeamTurnActionHelper>();
                actions->CompleteTurn();
                actions->EndTurn();
                return;
            }
        }
    }
    /// Every client still in the room sees that team's turn.
    bool Agree(int team) {
        // Clients that have left are not asked, so the answer would also be true with nobody in
        // the room.
        for (Client& c : clients)
            if (c.net->InRoom() && Turns(c)->GetActiveTeamId() != team)
                return false;
        return true;
    }
    /// Game seconds in frames of a quarter second.
    void Wait(float seconds) {
        // All stages advance together, so their countdowns stay in step. A quarter is exact in
        // binary, so the sum does not drift: Wait(2) gives exactly 8 frames. Timers are resolved
        // to a quarter second, well within the one-second margins of the idle test.
        for (float t = 0; t < seconds; t += 0.25f)
            for (auto& s : stages)
                s->Tick(0.25f);
    }
    // Reads the whole log of each client, including those that have left, so it belongs at the end
    // of a test that expects no refusal at all.
    void ExpectNoErrors() {
        for (Client& c : clients)
            EXPECT_EQ(c.stage->Log().ErrorCount(), 0u) << testing::PrintToString(c.stage->Log().Errors());
    }

    // A deque because adding at its end leaves references to the existing elements valid. The
    // event handlers and the tests hold a Client& while more clients are added; a vector could
    // move the elements and leave those references dangling.
    std::deque<Client> clients;
};

TEST_F(RoomLayer, TheCreatorWritesTheRecordsAndEveryChangeOfPlayersRewritesIsFull) {
    const std::vector<PlayerTypeId> types(4, PlayerTypeId::Human);
    Client& host = Create("Ann", types);
    const core::NetworkRoomInfo made = Record(0);
    EXPECT_EQ(made.roomName, "Battle");
    EXPECT_EQ(made.hostName, "Ann");
    EXPECT_EQ(made.maxPlayers, 4);
    EXPECT_TRUE(made.isOpen);
    EXPECT_FALSE(made.isFull);
    EXPECT_EQ(made.gameType, core::GameTypeId::Multiplayer);
    EXPECT_EQ(made.playerTypes, types);
    EXPECT_EQ(made.PVPValue, 25);
    EXPECT_EQ(made.allowedUnits, host.config->GetAllowedUnitTypes());
    const services::RoomInfo& room = *host.net->Room();
    EXPECT_EQ(room.options.maxPlayers, 4);
    EXPECT_EQ(room.options.lobbyKeys, (std::vector<std::string>{"inf", "C0"}));
    EXPECT_EQ(room.properties.at("C0"), base::Value(std::string("Battle")));
    EXPECT_EQ(room.properties.at("wc"), base::Value(false));
    // The host's own record, as every client reads it.
    const core::NetworkPlayerInfo joined = host.room->GetLocalPlayerInfo();
    EXPECT_EQ(joined.NickName, "Ann");
    EXPECT_EQ(joined.SocialUserId, "Ann");
    EXPECT_EQ(joined.PlayerType, PlayerTypeId::Human);
    // The configuration already says team 0, but the record stays at -1 until a seat is written to
    // it.
    EXPECT_EQ(joined.TeamId, -1);
    EXPECT_TRUE(joined.AllPowerupIds.empty());

    // The kit goes into the record, one id per slot, an empty one for an empty slot.
    KitSlot aim("aim"), empty(""), flare("flare");
    host.room->SyncLocalPlayer({base::Ref<core::IKitPowerupViewHelper>(&aim),
                                base::Ref<core::IKitPowerupViewHelper>(&empty),
                                base::Ref<core::IKitPowerupViewHelper>(&flare)});
    core::NetworkPlayerInfo self = host.room->GetLocalPlayerInfo();
    EXPECT_EQ(self.AllPowerupIds, (std::vector<std::string>{"aim", "", "flare"}));

    for (const char* name : {"Bo", "Cy", "Di"})
        Enter(name, -1);
    Tick(3);
    EXPECT_TRUE(Record(1).isFull);
    // Reads the host's record on another client, so the comparison covers the trip through the
    // relay as well as the kit written above.
    EXPECT_EQ(clients[1].room->GetNetworkPlayerInfo(core::NetworkPlayer{host.net->LocalActor(), "Ann"}),
              self);
    // Each change of players was written by every client then in the room.
    EXPECT_EQ(host.events, "nnnF");
    // Reading the host's log by player count gives n at one, two and three players and F at four.
    // Di enters as the fourth and so sees nothing but F.
    EXPECT_EQ(clients[3].events, "F");
    clients[3].room->LeaveRoom();
    TickUntil([&] { return !Record(0).isFull; });
    EXPECT_EQ(host.events, "nnnFnx");

    // A second room of the same name cannot be made; the refusal is logged.
    clients[3].room->CreateRoom("Battle", 0, "Di", false,
                                base::Ref<core::IGameConfigHelper>(clients[3].config), {}, nullptr);
    TickUntil([&] { return clients[3].stage->Log().ErrorCount() == 1; });
    // With a start position of 0, rfind can match only at the very beginning, so this tests the
    // prefix and leaves the rest of the message open.
    EXPECT_EQ(clients[3].stage->Log().Errors()[0].rfind("Failed to create a room. | ", 0), 0u)
        << clients[3].stage->Log().Errors()[0];
    EXPECT_FALSE(clients[3].net->InRoom());
}

TEST_F(RoomLayer, TheMasterAloneClosesItsRoomBeforeItLeavesAndASuccessorBecomesHost) {
    Client& solo =
        Create("Ann", {PlayerTypeId::Human, PlayerTypeId::Human, PlayerTypeId::None, PlayerTypeId::None});
    solo.room->LeaveRoom();
    ASSERT_TRUE(solo.net->InRoom());  // the leave is answered later; the closing is seen at once
    EXPECT_FALSE(solo.net->Room()->options.open);
    EXPECT_FALSE(solo.net->Room()->options.visible);
    EXPECT_FALSE(Record(0).isOpen);
    TickUntil([&] { return !solo.net->InRoom(); });

    // The same connection is used again, which shows that leaving a room does not end the session.
    solo.room->CreateRoom("Second", 0, "Ann", false, base::Ref<core::IGameConfigHelper>(solo.config), {},
                          nullptr);
    TickUntil([&] { return solo.net->InRoom(); });
    Client& bo = Enter("Bo", 1, "Second");
    Tick(2);
    solo.room->LeaveRoom();  // not alone: the room stays open for Bo
    TickUntil([&] { return bo.room->IsMasterClient(); });
    // Being master is known before the successor's rewritten record has come back, so a few more
    // ticks pass before the host name is read.
    Tick(2);
    EXPECT_TRUE(bo.net->Room()->options.open);
    EXPECT_TRUE(Record(1).isOpen);
    EXPECT_EQ(Record(1).hostName, "Bo");
    EXPECT_FALSE(bo.room->WaitForMasterValidation());
    // Only the tail is compared, as the letters from Bo's own entry come before it. With fewer
    // than four events the subtraction would wrap around and substr would throw, which also fails
    // the test.
    EXPECT_EQ(bo.events.substr(bo.events.size() - 4), "nMnx");  // the switch, then the departure
    ExpectNoErrors();
}

TEST_F(RoomLayer, ReadinessHoldsOnlyOnceEveryPlayerHasWrittenReady) {
    const std::vector<PlayerTypeId> types(3, PlayerTypeId::Human);
    Create("Ann", types);
    Enter("Bo", 1);
    Enter("Cy", 2);
    // One step of the sequence: its writes, then the answers expected on all three clients. Teams
    // and clients have separate flags because they are written by separate setters.
    struct Case {
        const char* what;
        std::function<void()> write;
        bool teamsReady, clientsReady;
        ClientSate master;
    };
    // The cases build on one another, since the room keeps what earlier ones wrote: when the third
    // player writes NotReady, the first two are still Ready. Reordering them changes what they
    // test.
    const Case cases[] = {
        {"nobody has written", [] {}, false, false, ClientSate::Unknown},
        {"two of three ready",
         [&] {
             for (std::size_t i : {0u, 1u}) {
                 clients[i].room->SetLocalPlayerTeamsState(ClientSate::Ready);
                 clients[i].room->SetClientState(ClientSate::Ready);
             }
         },
         false, false, ClientSate::Unknown},
        {"a player other than the master writes the master's key",
         [&] { clients[1].room->SetMasterClientState(ClientSate::Ready); }, false, false,
         ClientSate::Unknown},
        {"the third is not ready",
         [&] {
             // An explicit NotReady gives the same totals as no answer at all, and the last case
             // shows that a later Ready replaces it.
             clients[2].room->SetLocalPlayerTeamsState(ClientSate::NotReady);
             clients[2].room->SetClientState(ClientSate::NotReady);
         },
         false, false, ClientSate::Unknown},
        {"all ready, master built",
         [&] {
             clients[2].room->SetLocalPlayerTeamsState(ClientSate::Ready);
             clients[2].room->SetClientState(ClientSate::Ready);
             clients[0].room->SetMasterClientState(ClientSate::Ready);
         },
         true, true, ClientSate::Ready},
    };
    for (const Case& c : cases) {
        c.write();
        Tick(3);
        for (Client& client : clients) {
            EXPECT_EQ(client.room->AllPlayerTeamsReady(), c.teamsReady) << c.what;
            EXPECT_EQ(client.room->GetClientStatesAll(), c.clientsReady) << c.what;
            EXPECT_EQ(client.room->GetMasterClientState(), c.master) << c.what;
        }
    }
    ExpectNoErrors();
}

TEST_F(RoomLayer, TheMastersTeamOutHoldsTheHandOverUntilTheNextMasterTakesOver) {
    StartThreePlayerGame();
    ASSERT_TRUE(Agree(0));
    // The game takes the master's team out on every client.
    for (Client& c : clients)
        Turns(c)->DeactivateTeam(0);
    // No tick lies between the loop and these checks, so each client raised the flag from its own
    // call and not from a message.
    EXPECT_TRUE(clients[1].room->WaitForMasterValidation());
    EXPECT_TRUE(clients[2].room->WaitForMasterValidation());
    TickUntil([&] { return !clients[0].net->InRoom(); });  // its player leaves on its own client
    TickUntil([&] { return Agree(1); });
    // The last word on the flag is the new master's switch, on every client.
    TickUntil([&] {
        return !clients[1].room->WaitForMasterValidation() && !clients[2].room->WaitForMasterValidation();
    });
    for (std::size_t i : {1u, 2u}) {
        EXPECT_EQ(Record(i).hostName, "P1");
        EXPECT_FALSE(Team(clients[i], 0).IsActiveInGame());
    }
    EXPECT_TRUE(clients[1].room->IsMasterClient());
    // The game goes on between the two left.
    PlayTurn();
    // Team 0 is out, so the turn goes from 1 to 2 and then straight back to 1.
    TickUntil([&] { return Agree(2); });
    PlayTurn();
    TickUntil([&] { return Agree(1); });
    ExpectNoErrors();
}

TEST_F(RoomLayer, AnIdleTurnIsWarnedOnceAndThenGivenUp) {
    StartThreePlayerGame();
    auto& canvas = clients[1].stage->CreateObject("Canvas").AddComponent<CountingCanvas>();
    PlayTurn();  // team 1, player P1: the watchdog runs there
    TickUntil([&] { return Agree(1); });
    // The warning is due when DisconnectTimeWarning seconds of the countdown remain. This stops
    // one second short of it, and the next wait of two seconds ends one second past it. The ticks
    // spent waiting for agreement also use up some of that margin.
    Wait(MultiplayerRoomHelper::DisconntectTimeMax - MultiplayerRoomHelper::DisconnectTimeWarning - 1);
    EXPECT_EQ(canvas.warnings, 0);
    Wait(2);
    EXPECT_EQ(canvas.warnings, 1);
    // Now 31 seconds past the warning: long enough to catch a repeated one, but the player must
    // still be connected to end its turn below, so this has to stay shorter than
    // DisconnectTimeWarning.
    Wait(30);
    EXPECT_EQ(canvas.warnings, 1);
    PlayTurn();
    TickUntil([&] { return Agree(2); });
    PlayTurn();
    TickUntil([&] { return Agree(0); });
    PlayTurn();
    TickUntil([&] { return Agree(1); });  // a new turn of P1: a new countdown
    Wait(MultiplayerRoomHelper::DisconntectTimeMax - MultiplayerRoomHelper::DisconnectTimeWarning + 1);
    EXPECT_EQ(canvas.warnings, 2);
    EXPECT_TRUE(clients[1].net->InRoom());
    // Together with the wait before it, this comes to one second more than DisconntectTimeMax,
    // with no turn ended in between.
    Wait(MultiplayerRoomHelper::DisconnectTimeWarning);
    EXPECT_FALSE(clients[1].net->InRoom());
    EXPECT_EQ(clients[1].net->State(), services::ConnectionState::Disconnected);
    // The others take the idle player's team out and play on.
    TickUntil([&] { return Agree(2); });
    EXPECT_FALSE(Team(clients[0], 1).IsActiveInGame());
    EXPECT_FALSE(Team(clients[2], 1).IsActiveInGame());
    ExpectNoErrors();
}

TEST_F(RoomLayer, ADepartedPlayerTakesOnlyItsOwnTeamEvenUnderAnotherPlayersName) {
    StartThreePlayerGame("Twin", "Twin");
    // Makes sure that both players really share the name; otherwise the rest would prove nothing
    // about telling them apart.
    ASSERT_EQ(clients[0].room->GetNetworkPlayerDataAll()[1]->NickName, "Twin");
    clients[2].room->LeaveRoom();  // the second Twin, team 2
    TickUntil([&] { return !Team(clients[0], 2).IsActiveInGame(); });
    // Extra ticks give a wrong removal of team 1 time to show, and let the second client handle
    // the departure too.
    Tick(3);
    for (std::size_t i : {0u, 1u}) {
        // A search by nickname could have hit the first Twin, whose team is 1; that team has to
        // survive on both remaining clients.
        EXPECT_TRUE(Team(clients[i], 1).IsActiveInGame());
        EXPECT_EQ(clients[i].events.back(), 'x');
    }
    ExpectNoErrors();
}

TEST_F(RoomLayer, APlayerWhoseOwnTeamIsOutLeavesAndItsRecordGoesWithIt) {
    StartThreePlayerGame();
    // Only this client is told. The other two take team 2 out because its player departs, unlike
    // the master's case, where every client is told directly.
    Turns(clients[2])->DeactivateTeam(2);
    EXPECT_FALSE(clients[2].room->WaitForMasterValidation());  // not the master's team
    TickUntil([&] { return !clients[2].net->InRoom(); });
    // Outside a room there is no record to read, and the answer is a default one, not the last
    // known.
    EXPECT_EQ(clients[2].room->GetLocalPlayerInfo(), core::NetworkPlayerInfo{});
    TickUntil([&] { return !Team(clients[0], 2).IsActiveInGame() && !Team(clients[1], 2).IsActiveInGame(); });
    EXPECT_FALSE(clients[0].room->GetNetworkPlayerInfo(2));
    ExpectNoErrors();
}

}  // namespace
