#pragma once
/// Runs script steps on a stage as a player would: it only looks (the user interface's
/// visible graphics, the main camera, the loaded scenes) and feeds the input module
/// what a window would (mouse, fingers, keys, text), a whole 1/60 s frame at a time.
/// It never calls a widget.

#include <filesystem>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>

#include "script.h"

namespace stage {
class Stage;
class Object;
}  // namespace stage

namespace drive {

/// A step that did not hold; the message says why, without the script's place.
class StepError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Driver {
public:
    /// `out` gets what `list` prints; pictures go into `shots`. The stage must outlive the driver.
    Driver(stage::Stage& stage, std::ostream& out, std::filesystem::path shots);

    /// Throws `StepError`.
    void Run(const Step& step);
    /// Runs the steps in order; stops at the first that fails, or after which an error
    /// was logged, and says so as "SCRIPT:LINE: why". Empty when all went well.
    std::string RunAll(std::span<const Step> steps, const std::string& scriptName);

    static constexpr float kFrame = 1.0f / 60.0f;

private:
    struct Place;
    Place Locate(const Target& target);
    Place Pressable(const Target& target);
    void Frames(float seconds);
    void Frame();

    void Press(const Place& place, Device device);
    void MoveTo(float x, float y, Device device);
    void Release(Device device);

    void Do(const Click& step);
    void Do(const Hold& step);
    void Do(const Drag& step);
    void Do(const Swipe& step);
    void Do(const Type& step);
    void Do(const PressKey& step);
    void Do(const Wait& step);
    void Do(const Expect& step);
    void Do(const List& step);
    void Do(const Shot& step);
    void Do(const Start& step);
    void Do(const Battle& step);

    stage::Stage& stage_;
    std::ostream& out_;
    std::filesystem::path shots_;
    std::int64_t finger_ = 0;
    float pointerX_ = 0;
    float pointerY_ = 0;
};

}  // namespace drive
