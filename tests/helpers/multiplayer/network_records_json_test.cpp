/*
 * Fixes the text form in which player and room records travel between clients, and the rules of
 * the powerup list inside a player record. Exact text is compared as well as a round trip, since a
 * writer and a reader that changed together would still agree with each other.
 */
#include "helpers/multiplayer/network_records_json.h"

#include <gtest/gtest.h>

namespace {

namespace core = varnholt::kestrane::core;
namespace helpers = varnholt::kestrane::core::stage_helpers;
using core::PlayerTypeId;

TEST(NetworkRecordsJson, RecordsTravelAsObjectsOfTheirMembersInOrderWithEnumsAsNumbers) {
    core::NetworkPlayerInfo player;
    player.SocialUserId = "user-7";
    player.NickName = "Korr";
    player.PlayerType = PlayerTypeId::Human;
    player.TeamId = 2;
    player.AllPowerupIds = {"aim", "", "flare"};
    // ActiveInGame was not set above, so its true is the default, and it is written all the same.
    EXPECT_EQ(helpers::ToJson(player),
              R"({"ActiveInGame":true,"SocialUserId":"user-7","NickName":"Korr","PlayerType":1,"TeamId":2,)"
              R"("AllPowerupIds":["aim","","flare"]})");
    EXPECT_EQ(helpers::ParseNetworkPlayerInfo(helpers::ToJson(player)), player);

    core::NetworkRoomInfo room;
    room.roomName = "Battle";
    room.hostName = "Korr";
    room.maxPlayers = 2;
    room.isOpen = true;
    room.mapType = core::MapTypeId::Premium;
    room.gameType = core::GameTypeId::Multiplayer;
    room.gameMode = core::GameModeId::LastManStanding;
    room.playerTypes = {PlayerTypeId::Human, PlayerTypeId::AI, PlayerTypeId::Human, PlayerTypeId::None};
    room.allowedUnits = {"Rifleman", "", "Grenadier", "", ""};
    room.matieralSetId = 1;
    room.arenaName = "Forest";
    room.currentTeamCount = 1;
    room.PVPValue = 50;
    const std::string json = helpers::ToJson(room);
    EXPECT_EQ(
        json.rfind(R"({"roomName":"Battle","hostName":"Korr","maxPlayers":2,"isOpen":true,"isFull":false,)"
                   R"("inProgress":false,"mapType":1,"gameType":2,"gameMode":1,"playerTypes")",
                   0),
        0u)
        << json;
    // The numbers show the enum values in use: Human 1, AI 2, None 0. Empty unit names are kept,
    // so the later ones stay at their index.
    EXPECT_NE(json.find(R"("playerTypes":[1,2,1,0],"allowedUnits":["Rifleman","","Grenadier","",""])"),
              std::string::npos)
        << json;
    EXPECT_EQ(helpers::ParseNetworkRoomInfo(json), room);
}

TEST(NetworkRecordsJson, MissingMembersKeepTheirDefaultsAndBadTextsAreNamed) {
    // An unknown member is skipped, not refused, and absent ones keep the value the struct starts
    // with.
    const core::NetworkPlayerInfo partial =
        helpers::ParseNetworkPlayerInfo(R"({"NickName":"Ann","Extra":5})");
    EXPECT_EQ(partial.NickName, "Ann");
    EXPECT_EQ(partial.TeamId, -1);
    EXPECT_TRUE(partial.ActiveInGame);
    EXPECT_EQ(helpers::ParseNetworkRoomInfo("{}"), core::NetworkRoomInfo{});

    struct Bad {
        const char* text;
        const char* says;
    };
    // 4294967296 is 2 to the 32nd: cut down to 32 bits it would become 0, a valid team, so it must
    // be refused.
    for (const Bad& bad :
         {Bad{"not json", "not JSON"}, Bad{"[1, 2]", "not a JSON object"},
          Bad{R"({"TeamId":"2"})", "\"TeamId\""}, Bad{R"({"TeamId":4294967296})", "\"TeamId\""},
          Bad{R"({"AllPowerupIds":["aim",3]})", "\"AllPowerupIds\""}}) {
        // Caught by hand because the message is checked too: it has to name the offending member.
        try {
            helpers::ParseNetworkPlayerInfo(bad.text);
            ADD_FAILURE() << bad.text << " was read";
        } catch (const helpers::NetworkRecordError& e) {
            EXPECT_NE(std::string(e.what()).find(bad.says), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(helpers::ParseNetworkRoomInfo(R"({"playerTypes":[1,"Human"]})"),
                 helpers::NetworkRecordError);
}

TEST(NetworkPlayerInfo, PowerupsGoInAtTheirSlotAndLeaveByTheirFirstOccurrence) {
    core::NetworkPlayerInfo info;
    info.AddPowerup("aim", 0);
    info.AddPowerup("flare", 5);  // past the end: appended
    info.AddPowerup("range", 1);
    info.AddPowerup("aim", 3);
    info.RemovePowerup("aim");
    info.RemovePowerup("absent");
    // The list grows to aim, range, flare, aim; removing aim drops only the first, and removing an
    // absent id changes nothing.
    EXPECT_EQ(info.GetPowerupsAll(), (std::vector<std::string>{"range", "flare", "aim"}));
}

}  // namespace
