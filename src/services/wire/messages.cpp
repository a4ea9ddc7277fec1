/*
 * Supplies readable names for error codes and messages, the former through a switch and the latter
 * from the `kName` of the type a variant holds.
 */
#include "services/wire/messages.h"

namespace wire {

const char* ErrorCodeName(ErrorCode code) {
    // With no default case, compilers can warn when an enumerator is added but not handled here.
    switch (code) {
        case ErrorCode::Malformed:
            return "malformed";
        case ErrorCode::NotConnected:
            return "not connected";
        case ErrorCode::AlreadyConnected:
            return "already connected";
        case ErrorCode::BadProtocol:
            return "bad protocol";
        case ErrorCode::NotInRoom:
            return "not in a room";
        case ErrorCode::AlreadyInRoom:
            return "already in a room";
        case ErrorCode::RoomExists:
            return "room exists";
        case ErrorCode::RoomNotFound:
            return "room not found";
        case ErrorCode::RoomFull:
            return "room full";
        case ErrorCode::RoomClosed:
            return "room closed";
        case ErrorCode::NotAllowed:
            return "not allowed";
        case ErrorCode::UnknownView:
            return "unknown view";
        case ErrorCode::BadValue:
            return "bad value";
        case ErrorCode::LimitReached:
            return "limit reached";
    }
    // Reached only by a number outside the listed enumerators, such as one cast to `ErrorCode`.
    return "unknown error";
}

std::string_view MessageName(const ClientMessage& message) {
    // The view refers to a static constant of the message type, not to `message`, so it stays
    // valid after the message is gone.
    return std::visit([](const auto& m) { return std::decay_t<decltype(m)>::kName; }, message);
}

std::string_view MessageName(const RelayMessage& message) {
    return std::visit([](const auto& m) { return std::decay_t<decltype(m)>::kName; }, message);
}

}  // namespace wire
