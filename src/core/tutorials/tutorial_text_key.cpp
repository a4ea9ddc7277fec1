/*
 * Builds a device-specific text key and falls back to the plain one.
 */
#include "core/tutorials/tutorial_text_key.h"

namespace varnholt::kestrane::core {

const char* TutorialDeviceSuffix(TutorialDevice device) {
    switch (device) {
        case TutorialDevice::Touch:
            return "_TOUCH";
        case TutorialDevice::Headset:
            return "_HEADSET";
        case TutorialDevice::Mouse:
            break;
    }
    // Mouse and any value outside the enum end here.
    return "_MOUSE";
}

std::string TutorialTextKeyFor(const std::string& key, TutorialDevice device,
                               const std::function<bool(const std::string&)>& hasKey) {
    const std::string variant = key + TutorialDeviceSuffix(device);
    // For key "MOVE" on Touch, "MOVE_TOUCH" is returned if known, else "MOVE"; an empty hasKey
    // also gives "MOVE".
    return hasKey && hasKey(variant) ? variant : key;
}

}  // namespace varnholt::kestrane::core
