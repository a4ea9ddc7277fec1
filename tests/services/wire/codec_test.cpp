/*
 * Checks how client and relay messages turn into bytes and back. Two sample lists, one for each
 * direction, feed both the round-trip test and the truncation test, so a kind added there is
 * covered by both. Malformed input is built by hand from small byte pieces and must be refused
 * with an error that says what was wrong. A decode result tests as true when it holds a message
 * and otherwise carries the error text.
 */
#include "services/wire/codec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace wire;

ViewRecord SampleView() {
    ViewRecord v;
    // Keeps the view number in step with the owner and creator, both 2.
    v.view = 2 * kViewsPerActor + 7;
    v.templateName = "Network Soldier";
    v.owner = 2;
    v.creator = 2;
    v.position = {1.5f, -2, 3};
    v.rotation = {0, 0.7071f, 0, 0.7071f};
    v.stream = 42.25f;
    return v;
}

// Holds one entry for each kind of value, down to a key with no value at all. The negative
// integers show that signs survive, and the empty text in "ta" shows that a zero length is read
// back as an item.
Properties SampleProperties() {
    return Properties{{"inf", std::string(R"({"roomName":"x"})")},
                      {"wc", false},
                      {"map", std::int32_t{-3}},
                      {"f", 0.5f},
                      {"v", base::Vec3Value{1, 2, 3}},
                      {"ia", std::vector<std::int32_t>{1, -2}},
                      {"fa", std::vector<float>{0.25f}},
                      {"ta", std::vector<std::string>{"", "a"}},
                      {"ba", std::vector<bool>{true, false, true}},
                      {"gone", std::monostate{}}};
}

// Holds one sample of each alternative of ClientMessage. A new alternative needs a sample here, or
// the count check in the round-trip test stops it.
std::vector<ClientMessage> EveryClientMessage() {
    RoomOptions options{4, true, false, {"inf", "C0"}};
    return {Hello{1, kProtocolVersion, "Ann", "u-1"},
            JoinLobby{2, "Forest"},
            LeaveLobby{3},
            CreateRoom{4, "Room A", "Forest", options, SampleProperties()},
            JoinRoom{5, "Room A"},
            LeaveRoom{6},
            SetRoomProperties{7, SampleProperties()},
            SetPlayerProperties{8, 2, {{"tmsState", std::int32_t{1}}}},
            SetRoomState{9, false, false},
            Instantiate{10, SampleView()},
            Destroy{11, 20007},
            Call{12, 20007, "RpcInit", {base::Vec3Value{1, 2, 3}, 2.5f, std::int32_t{-1}}, Target::All, true},
            TransferOwnership{13, 20007, kRoomActor},
            Stream{14, 20007, 179.5f}};
}

// The same rule holds for RelayMessage. The room list carries two listings, so the decoder must
// end the first at exactly the right byte to read the second.
std::vector<RelayMessage> EveryRelayMessage() {
    RoomListing listing{"Room A", 2, 4, true, true, false, {{"C0", std::string("Room A")}}};
    PlayerRecord player{2, "Bo", "u-2", {{"inf", std::string("{}")}}};
    return {
        Welcome{1, kProtocolVersion},
        Failed{2, ErrorCode::NotAllowed, "no"},
        LobbyJoined{3, "Forest"},
        LobbyLeft{0},
        RoomList{true, {listing, listing}},
        RoomJoined{
            4, "Room A", "Forest", RoomOptions{4, true, true, {"inf"}}, 2, 1, {player}, SampleProperties()},
        RoomLeft{5},
        PlayerEntered{player},
        PlayerLeft{1, 2, {10001, 10002}},
        RoomPropertiesChanged{1, SampleProperties()},
        PlayerPropertiesChanged{2, {{"clState", std::int32_t{1}}}},
        RoomStateChanged{false, true},
        Instantiated{SampleView()},
        Destroyed{20007},
        Called{20007, 2, "RpcSetTarget", {std::int32_t{-1}}},
        OwnerChanged{20007, 3},
        Streamed{20007, 1.0f}};
}

TEST(WireCodec, EveryMessageKindSurvivesARoundTrip) {
    const auto clients = EveryClientMessage();
    // Compares only the number of samples, so each must be a different alternative for the check
    // to mean full coverage.
    ASSERT_EQ(clients.size(), std::variant_size_v<ClientMessage>);
    for (const ClientMessage& m : clients) {
        auto decoded = DecodeClientMessage(Encode(m));
        // Has to be an ASSERT, because the next line reads the message, which a failed decode does
        // not have.
        ASSERT_TRUE(decoded) << MessageName(m) << ": " << decoded.error;
        EXPECT_EQ(*decoded.message, m) << MessageName(m);
    }
    const auto relays = EveryRelayMessage();
    ASSERT_EQ(relays.size(), std::variant_size_v<RelayMessage>);
    for (const RelayMessage& m : relays) {
        auto decoded = DecodeRelayMessage(Encode(m));
        ASSERT_TRUE(decoded) << MessageName(m) << ": " << decoded.error;
        EXPECT_EQ(*decoded.message, m) << MessageName(m);
    }
}

TEST(WireCodec, NonFiniteNumbersTravelUnchangedForTheRelayToJudge) {
    const float inf = std::numeric_limits<float>::infinity();
    Call call{1, 10001, "RpcApplyDamage", {inf, std::vector<float>{std::nanf("")}}, Target::Others, false};
    auto decoded = DecodeClientMessage(Encode(call));
    ASSERT_TRUE(decoded);
    // The fields are tested one by one because NaN is unequal even to itself, so comparing whole
    // messages would fail on a perfect copy. One value stands alone and one sits in a list, to
    // cover both forms.
    const auto& args = std::get<Call>(*decoded.message).arguments;
    EXPECT_TRUE(std::isinf(std::get<float>(args[0])));
    EXPECT_TRUE(std::isnan(std::get<std::vector<float>>(args[1])[0]));
}

TEST(WireCodec, EveryTruncationOfEveryMessageIsRejected) {
    for (const ClientMessage& m : EveryClientMessage()) {
        const Bytes bytes = Encode(m);
        // Tries each shorter prefix, from no bytes up to one byte short. None may pass as a whole
        // message, so a field can't be treated as optional just because the bytes ran out.
        for (std::size_t n = 0; n < bytes.size(); ++n) {
            auto decoded = DecodeClientMessage(std::span(bytes.data(), n));
            EXPECT_FALSE(decoded) << MessageName(m) << " cut to " << n << " bytes";
            EXPECT_FALSE(decoded.error.empty());
        }
    }
    for (const RelayMessage& m : EveryRelayMessage()) {
        const Bytes bytes = Encode(m);
        for (std::size_t n = 0; n < bytes.size(); ++n)
            EXPECT_FALSE(DecodeRelayMessage(std::span(bytes.data(), n))) << MessageName(m) << " cut to " << n;
    }
}

// Puts the lowest byte first, as the codec expects: 10001 is 0x2711 and becomes 11 27 00 00 in
// hex. Each cast keeps only the low 8 bits of the shifted value.
Bytes Le32(std::uint32_t v) {
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
}

// Joins the pieces in order; a braced list such as {7, 0} becomes a Bytes of two raw bytes.
Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST(WireCodec, CorruptInputsAreRejectedWithTheMessageNamed) {
    // Takes the leading byte from the alternative's index in the variant, so the cases stay right
    // if the alternatives are reordered. The contents of the argument don't matter.
    const auto kind = [](auto alternative) {
        return Bytes{static_cast<std::uint8_t>(ClientMessage(alternative).index())};
    };
    const Bytes stream = kind(Stream{});
    const Bytes call = kind(Call{});
    const Bytes roomProps = kind(SetRoomProperties{});
    const Bytes state = kind(SetRoomState{});
    // The expect text need only occur somewhere in the error, so wording around it may change.
    struct Case {
        const char* what;
        Bytes bytes;
        const char* expect;
    };
    // In the enum row the bytes after the kind are request 1, view 10001, a name of length 1
    // holding x, no arguments, then 7 where the target belongs. In the text row the name claims
    // 0xFFFFFFF0, that is 4294967280, characters with none following. Kind 200 is unknown because
    // the 14 client kinds use indices 0 to 13.
    const std::vector<Case> cases = {
        {"empty", {}, "empty message"},
        {"unknown kind", {200}, "unknown message kind 200"},
        {"trailing byte", Cat({stream, Le32(1), Le32(10001), Le32(0), {0}}),
         "malformed Stream message: 1 bytes left"},
        {"boolean of 2", Cat({state, Le32(1), {2, 1}}), "malformed SetRoomState message: boolean byte 2"},
        {"enum out of range", Cat({call, Le32(1), Le32(10001), Le32(1), {'x'}, Le32(0), {7, 0}}),
         "malformed Call message: unknown enum value 7"},
        {"text longer than the message", Cat({call, Le32(1), Le32(10001), Le32(0xFFFFFFF0)}),
         "malformed Call message: text of 4294967280 items runs past the end"},
        {"list count beyond the bytes", Cat({call, Le32(1), Le32(10001), Le32(1), {'x'}, Le32(1000000)}),
         "malformed Call message: list of 1000000 items runs past the end"},
        {"unknown value type", Cat({call, Le32(1), Le32(10001), Le32(1), {'x'}, Le32(1), {99}, {0, 0}}),
         "malformed Call message: unknown value type 99"},
        {"repeated key", Cat({roomProps, Le32(1), Le32(2), Le32(1), {'k'}, {1, 1}, Le32(1), {'k'}, {1, 0}}),
         "malformed SetRoomProperties message: repeated property key"},
    };
    for (const Case& c : cases) {
        auto decoded = DecodeClientMessage(c.bytes);
        EXPECT_FALSE(decoded) << c.what;
        EXPECT_NE(decoded.error.find(c.expect), std::string::npos) << c.what << ": " << decoded.error;
    }
}

TEST(WireCodec, OversizedClientMessagesAreRejectedUnread) {
    // The text alone fills the limit, so the kind, request number and key push the encoded message
    // over it.
    SetRoomProperties big{1, {{"inf", std::string(kMaxClientMessageBytes, 'x')}}};
    auto decoded = DecodeClientMessage(Encode(big));
    EXPECT_FALSE(decoded);
    // The message is otherwise well formed, so the error must be the one about size; checking just
    // for failure would not show which rule refused it.
    EXPECT_NE(decoded.error.find("larger than the limit"), std::string::npos) << decoded.error;
}

}  // namespace
