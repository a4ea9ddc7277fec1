/*
 * Turns player and room records into JSON text and back. Writing puts each field under a fixed key
 * into an ordered object and dumps it. Parsing hands the text to a Reader, which checks it once as
 * a whole and then copies members one at a time into a default-constructed record. Any mismatch
 * leaves as a NetworkRecordError, so a caller gets either a whole record or none. The keys are
 * spelled out separately in the writing and the parsing function of each record, and the two lists
 * must stay equal.
 */
#include "helpers/multiplayer/network_records_json.h"

#include <nlohmann/json.hpp>

namespace varnholt::kestrane::core::stage_helpers {

namespace {

using Json = nlohmann::ordered_json;

template <class Enum>
std::vector<int> Numbers(const std::vector<Enum>& values) {
    std::vector<int> numbers;
    for (Enum value : values)
        numbers.push_back(static_cast<int>(value));
    return numbers;
}

/// Reads members into a record, naming the member whose value has the wrong type.
class Reader {
public:
    Reader(std::string_view json, const char* record) : record_(record) {
        // With exceptions turned off, the parser marks bad text as discarded instead of throwing
        // its own error type, so the failure can be rethrown under the record's name.
        document_ = Json::parse(json, nullptr, false);
        if (document_.is_discarded())
            throw NetworkRecordError(std::string("a ") + record_ + " that is not JSON");
        if (!document_.is_object())
            throw NetworkRecordError(std::string("a ") + record_ + " that is not a JSON object");
    }

    void Take(const char* name, bool& to) { Read(name, to, &Json::is_boolean); }
    void Take(const char* name, std::string& to) { Read(name, to, &Json::is_string); }
    void Take(const char* name, int& to) {
        const Json* value = Find(name);
        if (!value)
            return;
        // A JSON number with a fraction part, such as 2.0, is a float to the library and is
        // refused here.
        if (!value->is_number_integer())
            Wrong(name);
        // Read wide first, so that the range test sees the real number: 3000000000 is a valid JSON
        // integer but exceeds the int maximum of 2147483647, and narrowing it directly would lose
        // that.
        const auto number = value->get<std::int64_t>();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
            Wrong(name);
        to = static_cast<int>(number);
    }
    template <class Enum>
    requires std::is_enum_v<Enum>
    void Take(const char* name, Enum& to) {
        // Seeded with the current value, so an absent member casts back to what was there. Only
        // the type and the int range are tested, not whether the number names an enumerator.
        int number = static_cast<int>(to);
        Take(name, number);
        to = static_cast<Enum>(number);
    }
    void Take(const char* name, std::vector<std::string>& to) {
        const Json* value = Find(name);
        if (!value)
            return;
        if (!value->is_array())
            Wrong(name);
        // Collected aside and moved in at the end: a wrong entry throws before the target is
        // touched. An empty array replaces the default with an empty list, whereas an absent
        // member leaves it alone.
        std::vector<std::string> texts;
        for (const Json& entry : *value) {
            if (!entry.is_string())
                Wrong(name);
            texts.push_back(entry.get<std::string>());
        }
        to = std::move(texts);
    }
    template <class Enum>
    void Take(const char* name, std::vector<Enum>& to) {
        const Json* value = Find(name);
        if (!value)
            return;
        if (!value->is_array())
            Wrong(name);
        std::vector<Enum> entries;
        for (const Json& entry : *value) {
            if (!entry.is_number_integer())
                Wrong(name);
            entries.push_back(static_cast<Enum>(entry.get<int>()));
        }
        to = std::move(entries);
    }

private:
    // An explicit null counts as absent, so it keeps the default and raises no error. The pointer
    // refers into document_ and is valid only while this reader lives.
    const Json* Find(const char* name) const {
        auto it = document_.find(name);
        return it == document_.end() || it->is_null() ? nullptr : &*it;
    }
    // The type predicate runs before the conversion, because a mismatched get would throw the
    // library's exception instead of NetworkRecordError.
    template <class T>
    void Read(const char* name, T& to, bool (Json::*is)() const noexcept) {
        if (const Json* value = Find(name)) {
            if (!(value->*is)())
                Wrong(name);
            to = value->get<T>();
        }
    }
    // Being noreturn, it lets callers go on to use the value without an else branch.
    [[noreturn]] void Wrong(const char* name) const {
        throw NetworkRecordError(std::string("a ") + record_ + " whose member \"" + name +
                                 "\" has the wrong type");
    }

    // Held as a bare pointer, so the name must outlive the reader; both callers pass string
    // literals.
    const char* record_;
    Json document_;
};

}  // namespace

std::string ToJson(const NetworkPlayerInfo& info) {
    Json json;
    json["ActiveInGame"] = info.ActiveInGame;
    json["SocialUserId"] = info.SocialUserId;
    json["NickName"] = info.NickName;
    json["PlayerType"] = static_cast<int>(info.PlayerType);
    json["TeamId"] = info.TeamId;
    json["AllPowerupIds"] = info.AllPowerupIds;
    // Strings must be valid UTF-8, as dump throws the library's own type_error otherwise.
    return json.dump();
}

std::string ToJson(const NetworkRoomInfo& info) {
    Json json;
    json["roomName"] = info.roomName;
    json["hostName"] = info.hostName;
    json["maxPlayers"] = info.maxPlayers;
    json["isOpen"] = info.isOpen;
    json["isFull"] = info.isFull;
    json["inProgress"] = info.inProgress;
    json["mapType"] = static_cast<int>(info.mapType);
    json["gameType"] = static_cast<int>(info.gameType);
    json["gameMode"] = static_cast<int>(info.gameMode);
    json["playerTypes"] = Numbers(info.playerTypes);
    json["allowedUnits"] = info.allowedUnits;
    json["startUnitCount"] = info.startUnitCount;
    // The key's spelling is part of the format: changed here alone, the parser would not find the
    // member and would keep the default without an error.
    json["matieralSetId"] = info.matieralSetId;
    json["mapId"] = info.mapId;
    json["arenaIndex"] = info.arenaIndex;
    json["arenaName"] = info.arenaName;
    json["currentTeamCount"] = info.currentTeamCount;
    json["PVPValue"] = info.PVPValue;
    return json.dump();
}

NetworkPlayerInfo ParseNetworkPlayerInfo(std::string_view json) {
    // The order of the calls below matters only for which wrong member is reported first, since
    // each one is looked up by name. Members not asked for are ignored.
    Reader in(json, "player record");
    NetworkPlayerInfo info;
    in.Take("ActiveInGame", info.ActiveInGame);
    in.Take("SocialUserId", info.SocialUserId);
    in.Take("NickName", info.NickName);
    in.Take("PlayerType", info.PlayerType);
    in.Take("TeamId", info.TeamId);
    in.Take("AllPowerupIds", info.AllPowerupIds);
    return info;
}

NetworkRoomInfo ParseNetworkRoomInfo(std::string_view json) {
    Reader in(json, "room record");
    NetworkRoomInfo info;
    in.Take("roomName", info.roomName);
    in.Take("hostName", info.hostName);
    in.Take("maxPlayers", info.maxPlayers);
    in.Take("isOpen", info.isOpen);
    in.Take("isFull", info.isFull);
    in.Take("inProgress", info.inProgress);
    in.Take("mapType", info.mapType);
    in.Take("gameType", info.gameType);
    in.Take("gameMode", info.gameMode);
    in.Take("playerTypes", info.playerTypes);
    in.Take("allowedUnits", info.allowedUnits);
    in.Take("startUnitCount", info.startUnitCount);
    in.Take("matieralSetId", info.matieralSetId);
    in.Take("mapId", info.mapId);
    in.Take("arenaIndex", info.arenaIndex);
    in.Take("arenaName", info.arenaName);
    in.Take("currentTeamCount", info.currentTeamCount);
    in.Take("PVPValue", info.PVPValue);
    return info;
}

}  // namespace varnholt::kestrane::core::stage_helpers
