/*
 * Turns message variants into bytes and back with one generic writer and one generic reader, both
 * branching on the value's type at compile time. `Encode` writes the variant index and hands the
 * message to `Put`, which descends through `Fields` into nested values. Decoding checks the size,
 * reads the kind and lets `DecodeAlternative` run `Get` for the matching type. `Put` and `Get`
 * must agree branch by branch, since the bytes carry no field names and no types outside
 * `base::Value`. The reader throws `Corrupt` on bad input, and `DecodeAlternative` turns that into
 * the error text.
 */
#include "services/wire/codec.h"

#include <fmt/format.h>
#include <bit>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace wire {
namespace {

// These traits are false by default and true through a partial specialisation, which lets `if
// constexpr` recognise a container whatever its item type.
template <class V>
struct IsVector : std::false_type {};
template <class V>
struct IsVector<std::vector<V>> : std::true_type {};
template <class V>
struct IsArray : std::false_type {};
template <class V, std::size_t N>
struct IsArray<std::array<V, N>> : std::true_type {};
template <class V>
struct IsOptional : std::false_type {};
template <class V>
struct IsOptional<std::optional<V>> : std::true_type {};

// Satisfied by a type with a static `Fields(v, f)` that passes its members to `f`; this one hook
// serves both writing and reading, so the two cannot disagree on field order.
template <class V>
concept Record = requires(V& v) {
    V::Fields(v, [](auto&...) {});
};

/// The highest valid value of each enum that travels.
template <class E>
constexpr std::uint8_t kEnumMax = 0;
// `Get` accepts every byte from 0 up to this value, so it must follow the enum's last enumerator.
// An enum without a specialisation gets 0, and any higher value of it is rejected on reading.
template <>
constexpr std::uint8_t kEnumMax<Target> = static_cast<std::uint8_t>(Target::Others);
template <>
constexpr std::uint8_t kEnumMax<ErrorCode> = static_cast<std::uint8_t>(ErrorCode::LimitReached);

// ---------------------------------------------------------------- writing

class Writer {
public:
    Bytes bytes;

    void Byte(std::uint8_t b) { bytes.push_back(b); }
    void U32(std::uint32_t v) {
        // Lowest byte first: 258 is written as 2, 1, 0, 0.
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void Count(std::size_t n) { U32(static_cast<std::uint32_t>(n)); }

    template <class V>
    void Put(const V& v) {
        if constexpr (std::is_same_v<V, bool>) {
            Byte(v ? 1 : 0);
        } else if constexpr (std::is_enum_v<V>) {
            Byte(static_cast<std::uint8_t>(v));
        } else if constexpr (std::is_same_v<V, std::uint32_t> || std::is_same_v<V, std::int32_t>) {
            // Signed numbers travel as their two's complement bits, so -1 becomes four bytes of
            // 255 and `Get` casts it back.
            U32(static_cast<std::uint32_t>(v));
        } else if constexpr (std::is_same_v<V, float>) {
            U32(std::bit_cast<std::uint32_t>(v));
        } else if constexpr (std::is_same_v<V, std::string>) {
            Count(v.size());
            bytes.insert(bytes.end(), v.begin(), v.end());
        } else if constexpr (std::is_same_v<V, std::vector<bool>>) {
            Count(v.size());
            for (bool b : v)
                Byte(b ? 1 : 0);
        } else if constexpr (IsVector<V>::value) {
            Count(v.size());
            for (const auto& item : v)
                Put(item);
        } else if constexpr (IsArray<V>::value) {
            // No count is written, because the array's length is part of its type and the reader
            // knows it too.
            for (const auto& item : v)
                Put(item);
        } else if constexpr (IsOptional<V>::value) {
            Byte(v ? 1 : 0);
            if (v)
                Put(*v);
        } else if constexpr (std::is_same_v<V, Properties>) {
            Count(v.size());
            for (const auto& [key, value] : v) {
                Put(key);
                Put(value);
            }
        } else if constexpr (std::is_same_v<V, base::Value>) {
            // The type byte is the index in the variant, so reordering the alternatives of
            // `base::Value` changes the wire form.
            Byte(static_cast<std::uint8_t>(v.index()));
            std::visit(
                [&](const auto& held) {
                    // An empty value consists of its type byte alone.
                    if constexpr (!std::is_same_v<std::decay_t<decltype(held)>, std::monostate>)
                        Put(held);
                },
                v);
        } else if constexpr (Record<V>) {
            // The comma fold runs left to right, so fields are written in the order `Fields` lists
            // them; `Get` relies on the same order.
            V::Fields(v, [&](const auto&... fields) { (Put(fields), ...); });
        } else {
            // The condition depends on `V`, so it fails the build only when a type that matched no
            // branch above is actually used.
            static_assert(sizeof(V) == 0, "no wire form for this type");
        }
    }
};

// ---------------------------------------------------------------- reading

struct Corrupt : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A lower bound on the encoded size of one item, used to refuse impossible counts before memory is
// reserved. Numbers take 4 bytes, and texts, lists and property tables at least their 4-byte
// count; anything else is taken as 1. It must never exceed the real minimum, or valid lists would
// be rejected, and never be 0, because `Count` divides by it.
template <class V>
constexpr std::size_t MinSize() {
    if constexpr (std::is_same_v<V, std::int32_t> || std::is_same_v<V, std::uint32_t> ||
                  std::is_same_v<V, float>)
        return 4;
    else if constexpr (std::is_same_v<V, std::string> || IsVector<V>::value || std::is_same_v<V, Properties>)
        return 4;
    else
        return 1;
}

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> data) : data_(data) {}

    std::size_t Remaining() const { return data_.size() - pos_; }
    std::size_t Position() const { return pos_; }

    std::uint8_t Byte() {
        Need(1, "a byte");
        return data_[pos_++];
    }
    std::uint32_t U32() {
        Need(4, "a 32-bit number");
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<std::uint32_t>(data_[pos_ + i]) << (8 * i);
        pos_ += 4;
        return v;
    }
    /// A count of items that each take at least `itemSize` bytes.
    std::size_t Count(std::size_t itemSize, const char* what) {
        // Dividing the remaining bytes avoids the overflow that multiplying `n` by `itemSize`
        // could cause. With 10 bytes left and 4-byte items, a count of 2 passes and 3 is rejected.
        const std::uint32_t n = U32();
        if (n > Remaining() / itemSize)
            throw Corrupt(fmt::format("{} of {} items runs past the end at byte {}", what, n, pos_));
        return n;
    }

    template <class V>
    void Get(V& v) {
        if constexpr (std::is_same_v<V, bool>) {
            const std::uint8_t b = Byte();
            if (b > 1)
                throw Corrupt(fmt::format("boolean byte {} at byte {}", b, pos_ - 1));
            v = b == 1;
        } else if constexpr (std::is_enum_v<V>) {
            const std::uint8_t b = Byte();
            if (b > kEnumMax<V>)
                throw Corrupt(fmt::format("unknown enum value {} at byte {}", b, pos_ - 1));
            v = static_cast<V>(b);
        } else if constexpr (std::is_same_v<V, std::uint32_t>) {
            v = U32();
        } else if constexpr (std::is_same_v<V, std::int32_t>) {
            v = static_cast<std::int32_t>(U32());
        } else if constexpr (std::is_same_v<V, float>) {
            v = std::bit_cast<float>(U32());
        } else if constexpr (std::is_same_v<V, std::string>) {
            const std::size_t n = Count(1, "text");
            // `Count` has already checked that `n` bytes remain, so this read needs no further
            // check.
            v.assign(reinterpret_cast<const char*>(data_.data() + pos_), n);
            pos_ += n;
        } else if constexpr (std::is_same_v<V, std::vector<bool>>) {
            const std::size_t n = Count(1, "list");
            v.assign(n, false);
            for (std::size_t i = 0; i < n; ++i) {
                bool b = false;
                Get(b);
                v[i] = b;
            }
        } else if constexpr (IsVector<V>::value) {
            using Item = typename V::value_type;
            const std::size_t n = Count(MinSize<Item>(), "list");
            v.clear();
            v.reserve(n);
            for (std::size_t i = 0; i < n; ++i) {
                Item item{};
                Get(item);
                v.push_back(std::move(item));
            }
        } else if constexpr (IsArray<V>::value) {
            for (auto& item : v)
                Get(item);
        } else if constexpr (IsOptional<V>::value) {
            bool present = false;
            Get(present);
            if (present) {
                typename V::value_type item{};
                Get(item);
                v = std::move(item);
            } else {
                v.reset();
            }
        } else if constexpr (std::is_same_v<V, Properties>) {
            // An entry takes at least 5 bytes: the 4-byte length of an empty key and the type byte
            // of an empty value.
            const std::size_t n = Count(5, "property table");
            v.clear();
            for (std::size_t i = 0; i < n; ++i) {
                std::string key;
                Get(key);
                base::Value value;
                Get(value);
                // `emplace` leaves an existing key alone and reports false, which is how a
                // repeated key is noticed.
                if (!v.emplace(std::move(key), std::move(value)).second)
                    throw Corrupt(fmt::format("repeated property key before byte {}", pos_));
            }
        } else if constexpr (std::is_same_v<V, base::Value>) {
            const std::uint8_t type = Byte();
            GetValue(type, v, std::make_index_sequence<std::variant_size_v<base::Value>>{});
        } else if constexpr (Record<V>) {
            V::Fields(v, [&](auto&... fields) { (Get(fields), ...); });
        } else {
            static_assert(sizeof(V) == 0, "no wire form for this type");
        }
    }

private:
    void Need(std::size_t n, const char* what) {
        if (Remaining() < n)
            throw Corrupt(fmt::format("{} runs past the end at byte {}", what, pos_));
    }

    template <std::size_t... I>
    void GetValue(std::uint8_t type, base::Value& v, std::index_sequence<I...>) {
        // Compares `type` with each index in turn and stops at the first match. For type 2,
        // indexes 0 and 1 give false, then `GetAlternative<2>` reads the payload and the comma
        // yields true.
        const bool known = ((type == I ? (GetAlternative<I>(v), true) : false) || ...);
        if (!known)
            throw Corrupt(fmt::format("unknown value type {} at byte {}", type, pos_ - 1));
    }
    template <std::size_t I>
    void GetAlternative(base::Value& v) {
        using Held = std::variant_alternative_t<I, base::Value>;
        Held held{};
        if constexpr (!std::is_same_v<Held, std::monostate>)
            Get(held);
        v = std::move(held);
    }

    std::span<const std::uint8_t> data_;
    // Index of the next unread byte. It never passes the end, which keeps the subtraction in
    // `Remaining` from wrapping.
    std::size_t pos_ = 0;
};

template <class Variant>
Bytes EncodeVariant(const Variant& message) {
    Writer writer;
    writer.Byte(static_cast<std::uint8_t>(message.index()));
    std::visit([&writer](const auto& m) { writer.Put(m); }, message);
    // A member of a local object is not moved implicitly on return, so without `std::move` the
    // buffer would be copied.
    return std::move(writer.bytes);
}

// Returns whether `kind` is this alternative, not whether decoding worked. A malformed message
// also returns true, which ends the search in `DecodeVariant` and keeps its error from being
// replaced by the unknown-kind one.
template <class Variant, std::size_t I>
bool DecodeAlternative(Reader& reader, std::size_t kind, Decoded<Variant>& out) {
    if (kind != I)
        return false;
    using M = std::variant_alternative_t<I, Variant>;
    // Decoded into a local, so `out.message` stays empty unless the whole message was read with
    // nothing left over.
    M m{};
    try {
        reader.Get(m);
        if (reader.Remaining() != 0)
            throw Corrupt(fmt::format("{} bytes left over after the message", reader.Remaining()));
    } catch (const Corrupt& e) {
        out.error = fmt::format("malformed {} message: {}", M::kName, e.what());
        return true;
    }
    out.message = std::move(m);
    return true;
}

template <class Variant, std::size_t... I>
Decoded<Variant> DecodeVariant(std::span<const std::uint8_t> bytes, std::size_t limit,
                               std::index_sequence<I...>) {
    Decoded<Variant> out;
    // A message of exactly `limit` bytes is still accepted.
    if (bytes.size() > limit) {
        out.error = fmt::format("message of {} bytes is larger than the limit of {}", bytes.size(), limit);
        return out;
    }
    // Must come before the kind is read: `Byte` would throw on empty input, and that call lies
    // outside the `try` in `DecodeAlternative`.
    if (bytes.empty()) {
        out.error = "empty message";
        return out;
    }
    Reader reader(bytes);
    const std::size_t kind = reader.Byte();
    // Tries the alternatives in index order until one claims the kind; the error is set only when
    // none does.
    if (!(DecodeAlternative<Variant, I>(reader, kind, out) || ...))
        out.error = fmt::format("unknown message kind {}", kind);
    return out;
}

}  // namespace

Bytes Encode(const ClientMessage& message) {
    return EncodeVariant(message);
}
Bytes Encode(const RelayMessage& message) {
    return EncodeVariant(message);
}

Decoded<ClientMessage> DecodeClientMessage(std::span<const std::uint8_t> bytes) {
    // The index sequence follows the variant's size, so a new alternative is decoded without a
    // change here.
    return DecodeVariant<ClientMessage>(bytes, kMaxClientMessageBytes,
                                        std::make_index_sequence<std::variant_size_v<ClientMessage>>{});
}

Decoded<RelayMessage> DecodeRelayMessage(std::span<const std::uint8_t> bytes) {
    return DecodeVariant<RelayMessage>(bytes, kMaxRelayMessageBytes,
                                       std::make_index_sequence<std::variant_size_v<RelayMessage>>{});
}

}  // namespace wire
