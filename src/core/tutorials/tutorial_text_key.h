#pragma once
/// A tutorial step's words fit the device the player plays with: a text key may come in
/// a variant per device, the key followed by "_MOUSE", "_TOUCH" or "_HEADSET"; a step
/// whose table has no variant for the device uses the plain key.

#include <functional>
#include <string>

namespace varnholt::kestrane::core {

enum class TutorialDevice { Mouse, Touch, Headset };

/// "_MOUSE", "_TOUCH" or "_HEADSET".
const char* TutorialDeviceSuffix(TutorialDevice device);

/// The device's variant of the key when `hasKey` knows it, else the key itself.
std::string TutorialTextKeyFor(const std::string& key, TutorialDevice device,
                               const std::function<bool(const std::string&)>& hasKey);

}  // namespace varnholt::kestrane::core
