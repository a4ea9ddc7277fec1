/*
 * Turns a profile record into a framed, checksummed run of bytes and back. ToBytes writes the body
 * first, because the header needs its length, then adds the checksum over all that precedes it.
 * FromBytes checks the frame from the outside in before it reads a single field, then a Reader
 * walks the body in the order the Writer produced it. Failures inside the Reader travel as a
 * Refused exception and leave FromBytes as an empty result with a reason.
 */
#include "helpers/user_data/user_data_file.h"

#include <array>
#include <bit>
#include <cstring>

namespace varnholt::kestrane::core::stage_helpers {

namespace {

constexpr std::array<std::uint8_t, 4> kMagic{'K', 'R', 'U', 'D'};
// Magic, version and body length: 10 bytes. With the checksum, no valid file is shorter than 14.
// FromBytes also cuts the header by the literal offsets 4 and 6, which must change along with
// this.
constexpr std::size_t kHeaderSize = 4 + 2 + 4;
constexpr std::size_t kChecksumSize = 4;

// Built at compile time. Each entry is its index put through eight steps of the reflected CRC-32
// polynomial, low bit first: 128 is shifted down to 1 in seven steps, and the eighth makes it
// 0xEDB88320.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}
constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();

// The register starts with all bits set, so that zero bytes at the front still affect the result,
// and is inverted at the end. Empty input gives 0.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes)
        c = kCrcTable[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Appends values byte by byte using shifts, so the output does not depend on the byte order of the
// machine. Each method has a counterpart in Reader that must consume exactly as many bytes.
class Writer {
public:
    void U8(std::uint8_t v) { out.push_back(v); }
    void Bool(bool v) { U8(v ? 1 : 0); }
    void U16(std::uint16_t v) { Little(v, 2); }
    void U32(std::uint32_t v) { Little(v, 4); }
    void I32(std::int32_t v) { Little(static_cast<std::uint32_t>(v), 4); }
    void I64(std::int64_t v) { Little(static_cast<std::uint64_t>(v), 8); }
    void F64(double v) { Little(std::bit_cast<std::uint64_t>(v), 8); }
    // Lengths are counted in bytes, with no terminator: "AB" becomes 2 0 0 0 and then the two
    // letters.
    void Text(const std::string& text) {
        U32(static_cast<std::uint32_t>(text.size()));
        out.insert(out.end(), text.begin(), text.end());
    }
    template <class V, class Put>
    void Map(const std::optional<std::map<std::string, V>>& map, Put put) {
        // Keeps absent and empty apart: an absent map is the single byte 0, an empty one a 1
        // followed by a zero count, five bytes in all. Entries come out in key order, so equal
        // maps give equal bytes.
        Bool(map.has_value());
        if (!map)
            return;
        U32(static_cast<std::uint32_t>(map->size()));
        for (const auto& [key, value] : *map) {
            Text(key);
            put(value);
        }
    }

    std::vector<std::uint8_t> out;

private:
    void Little(std::uint64_t v, int size) {
        // Lowest byte first: 0x1234 with size 2 appends 0x34, then 0x12.
        for (int i = 0; i < size; ++i)
            out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
};

// Thrown by Reader and caught in FromBytes, so it does not leave this code.
struct Refused {
    std::string why;
};

// Reads forward over bytes it does not own, so they must outlive it. The position never passes the
// end, which keeps the subtractions from the size from wrapping round.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : in_(bytes) {}

    std::uint8_t U8() { return static_cast<std::uint8_t>(Little(1)); }
    bool Bool() {
        std::uint8_t v = U8();
        if (v > 1)
            throw Refused{"a yes-or-no field holds " + std::to_string(v)};
        return v == 1;
    }
    std::uint16_t U16() { return static_cast<std::uint16_t>(Little(2)); }
    std::uint32_t U32() { return static_cast<std::uint32_t>(Little(4)); }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    std::int64_t I64() { return static_cast<std::int64_t>(Little(8)); }
    double F64() { return std::bit_cast<double>(Little(8)); }
    std::string Text() {
        std::uint32_t size = U32();
        // Checked before the string is built, so a false length is refused without reserving
        // memory for it.
        Need(size);
        std::string text(reinterpret_cast<const char*>(in_.data() + at_), size);
        at_ += size;
        return text;
    }
    template <class V, class Get>
    std::optional<std::map<std::string, V>> Map(Get get) {
        if (!Bool())
            return std::nullopt;
        std::map<std::string, V> map;
        // The five bytes are four for a key's length and one for the smallest value, a bool. With
        // 23 bytes left the limit is 4, so a count of 5 is refused here.
        std::uint32_t count = U32();
        // Each entry takes at least five bytes: a bound on the count before anything is kept.
        if (count > (in_.size() - at_) / 5)
            throw Refused{"a map claims more entries than the record holds"};
        for (std::uint32_t i = 0; i < count; ++i) {
            std::string key = Text();
            V value = get();
            if (!map.emplace(std::move(key), value).second)
                throw Refused{"a map holds a key twice"};
        }
        return map;
    }
    bool AtEnd() const { return at_ == in_.size(); }

private:
    void Need(std::size_t size) const {
        // Compares with what is left instead of adding size to the position, a sum that could
        // overflow.
        if (in_.size() - at_ < size)
            throw Refused{"the record ends early"};
    }
    std::uint64_t Little(int size) {
        Need(static_cast<std::size_t>(size));
        std::uint64_t v = 0;
        // Each byte is widened to 64 bits before the shift, since shifting a plain int by 32 or
        // more is undefined.
        for (int i = 0; i < size; ++i)
            v |= static_cast<std::uint64_t>(in_[at_ + i]) << (8 * i);
        at_ += static_cast<std::size_t>(size);
        return v;
    }

    std::span<const std::uint8_t> in_;
    std::size_t at_ = 0;
};

void PutChat(Writer& w, const std::optional<UserChatSettings>& chat) {
    w.Bool(chat.has_value());
    if (!chat)
        return;
    w.Bool(chat->ShowAppChat);
    w.Bool(chat->ShowLobbyChat);
    w.Bool(chat->ShowRoomChat);
    w.Bool(chat->HideChannelNames);
}

std::optional<UserChatSettings> GetChat(Reader& r) {
    if (!r.Bool())
        return std::nullopt;
    UserChatSettings chat;
    chat.ShowAppChat = r.Bool();
    chat.ShowLobbyChat = r.Bool();
    chat.ShowRoomChat = r.Bool();
    chat.HideChannelNames = r.Bool();
    return chat;
}

}  // namespace

// The order of these calls is the format. Adding, moving or resizing a field needs the same change
// in FromBytes, and a new kVersion so that files in the earlier layout are refused instead of
// misread.
std::vector<std::uint8_t> UserDataFile::ToBytes(const UserData& record) {
    Writer body;
    body.Bool(record.isFirstRun);
    // Stored in nanoseconds because the tick of system_clock differs between platforms.
    body.I64(
        std::chrono::duration_cast<std::chrono::nanoseconds>(record.activationDataTime.time_since_epoch())
            .count());
    body.F64(record.totalPlayTimeSeconds);
    body.I64(record.commandPoints);
    body.I64(record.experiencePoints);
    body.I32(record.experiencePointsTier);
    body.Map(record.campaignLookup, [&body](int v) { body.I32(v); });
    body.Map(record.missionHighScores, [&body](int v) { body.I32(v); });
    body.Map(record.funnelTracksComplete, [&body](bool v) { body.Bool(v); });
    PutChat(body, record.userChatSettings);
    body.Bool(record.IsFirstRun);
    body.I32(record.CurrentCampaignId);
    body.I32(record.CurrentTutorialId);
    body.I32(record.CampaignGamesWon);
    body.I32(record.MatchGamesWon);
    body.I32(record.TotalRoundsFired);
    body.Bool(record.PVPCurrencyValue.has_value());
    if (record.PVPCurrencyValue)
        body.I32(record.PVPCurrencyValue->Value);

    Writer file;
    file.out.assign(kMagic.begin(), kMagic.end());
    file.U16(kVersion);
    file.U32(static_cast<std::uint32_t>(body.out.size()));
    file.out.insert(file.out.end(), body.out.begin(), body.out.end());
    // The checksum is computed before U32 appends it, so it covers the magic, header and body but
    // not itself.
    file.U32(Crc32(file.out));
    return std::move(file.out);
}

// On success the reason is left untouched, so only an empty result gives it meaning.
std::optional<UserData> UserDataFile::FromBytes(std::span<const std::uint8_t> bytes, std::string* why) {
    auto refuse = [why](std::string reason) {
        if (why)
            *why = std::move(reason);
        return std::nullopt;
    };
    // Must come first: the subtractions and the cuts below rely on at least 14 bytes being there.
    if (bytes.size() < kHeaderSize + kChecksumSize)
        return refuse("it is too short to be a profile");
    if (!std::equal(kMagic.begin(), kMagic.end(), bytes.begin()))
        return refuse("it is not a profile");
    Reader header(bytes.subspan(4, 6));
    const std::uint16_t version = header.U16();
    const std::uint32_t size = header.U32();
    // The length must match exactly: a file of 40 bytes has to declare a body of 26.
    if (bytes.size() - kHeaderSize - kChecksumSize != size)
        return refuse("its length does not match its header (cut short or extended)");
    Reader tail(bytes.subspan(bytes.size() - kChecksumSize));
    if (tail.U32() != Crc32(bytes.first(bytes.size() - kChecksumSize)))
        return refuse("its checksum does not match");
    // Checked after the checksum, so a changed byte is not taken for a newer version.
    if (version != kVersion)
        return refuse("it is of format version " + std::to_string(version) + ", not " +
                      std::to_string(kVersion));
    // A matching checksum shows only that the bytes are as written, so each field is still checked
    // while it is read.
    try {
        Reader r(bytes.subspan(kHeaderSize, size));
        UserData record;
        record.isFirstRun = r.Bool();
        record.activationDataTime = UserData::Clock::time_point(
            std::chrono::duration_cast<UserData::Clock::duration>(std::chrono::nanoseconds(r.I64())));
        record.totalPlayTimeSeconds = r.F64();
        record.commandPoints = r.I64();
        record.experiencePoints = r.I64();
        record.experiencePointsTier = r.I32();
        record.campaignLookup = r.Map<int>([&r] { return r.I32(); });
        record.missionHighScores = r.Map<int>([&r] { return r.I32(); });
        record.funnelTracksComplete = r.Map<bool>([&r] { return r.Bool(); });
        record.userChatSettings = GetChat(r);
        record.IsFirstRun = r.Bool();
        record.CurrentCampaignId = r.I32();
        record.CurrentTutorialId = r.I32();
        record.CampaignGamesWon = r.I32();
        record.MatchGamesWon = r.I32();
        record.TotalRoundsFired = r.I32();
        // The constructor has already put a currency of 25 in the record, so an absent one must be
        // cleared explicitly or it would read back as 25.
        if (r.Bool())
            record.PVPCurrencyValue = UserData::PVPCurrency{r.I32()};
        else
            record.PVPCurrencyValue.reset();
        if (!r.AtEnd())
            return refuse("it holds bytes after the record");
        // Returned as stored, without Validate: absent maps and negative amounts come through
        // unchanged.
        return record;
    } catch (const Refused& refused) {
        return refuse(refused.why);
    }
}

}  // namespace varnholt::kestrane::core::stage_helpers
