#pragma once
/// The binary form of the messages.
///
/// A message is one kind byte (the index of its alternative) followed by its fields in
/// declaration order: integers and floats little-endian, booleans and enums one byte,
/// texts and lists a 32-bit count followed by their items, an optional value a
/// presence byte, a `base::Value` its type byte and its payload. Decoding checks every
/// length against the bytes that remain before it allocates, rejects unknown kinds,
/// enum values, type bytes, repeated property keys and trailing bytes, and reports what
/// it rejected with the message's name. It never throws.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "services/wire/messages.h"

namespace wire {

/// What a client may send in one message; the relay rejects anything longer unread.
constexpr std::size_t kMaxClientMessageBytes = 64 * 1024;
/// What the relay may send in one message (a long room list, a large snapshot).
constexpr std::size_t kMaxRelayMessageBytes = 16 * 1024 * 1024;

template <class M>
struct Decoded {
    std::optional<M> message;
    /// Why the bytes were rejected, naming the message where its kind was readable.
    std::string error;
    explicit operator bool() const { return message.has_value(); }
};

Bytes Encode(const ClientMessage& message);
Bytes Encode(const RelayMessage& message);

Decoded<ClientMessage> DecodeClientMessage(std::span<const std::uint8_t> bytes);
Decoded<RelayMessage> DecodeRelayMessage(std::span<const std::uint8_t> bytes);

}  // namespace wire
