#pragma once
/// The headset's hand controllers as the input module last heard of them: each hand's
/// ray (world space) and how far its trigger is pulled, from 0 (let go) to 1 (pulled
/// all the way). A controller is valid once a ray event of its hand has come in.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace stage {

enum class XRNode : std::uint8_t { LeftHand, RightHand };

/// "LeftHand" or "RightHand", the names scene data and tags use.
std::string_view XRNodeName(XRNode node);
/// The node of a name; none for any other text.
std::optional<XRNode> XRNodeFromName(std::string_view name);

struct XRController {
    bool valid = false;
    float trigger = 0;
    std::array<float, 3> rayOrigin{0, 0, 0};
    std::array<float, 3> rayDirection{0, 0, 1};
};

}  // namespace stage
