#pragma once
/// Runs script steps on a stage as a player would: it only looks (the user interface's
/// visible graphics, the main camera, the loaded scenes) and feeds the input module
/// what a window would (mouse, fingers, keys, text), a whole 1/60 s frame at a time.
/// It never calls a widget.

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "script.h"
#include "stage/ui/rect.h"
#include "stage/world/math.h"

namespace stage {
class Stage;
class Object;
}  // namespace stage

namespace game {
class ConfiguredBattle;
}  // namespace game

namespace drive {

/// A step that did not hold; the message says why, without the script's place.
class StepError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Driver {
public:
    /// `out` gets what `list` prints; pictures go into `shots`; `seed` drives `monkey`.
    /// The stage must outlive the driver.
    Driver(stage::Stage& stage, std::ostream& out, std::filesystem::path shots, std::uint64_t seed = 1);
    ~Driver();

    /// Throws `StepError`.
    void Run(const Step& step);
    /// Runs the steps in order; stops at the first that fails, or after which an error
    /// was logged, and says so as "SCRIPT:LINE: why". Empty when all went well.
    std::string RunAll(std::span<const Step> steps, const std::string& scriptName);

    static constexpr float kFrame = 1.0f / 60.0f;

    /// Label marks go here instead of into the driver, so that they outlast it (and the
    /// game it drives) until the next run of the game.
    void KeepLabelMarksIn(std::map<std::string, std::string>& marks) { labelMarks_ = &marks; }

private:
    /// Where a step acts: an object and the screen point it shows at (pixels, y up).
    struct Place {
        stage::Object* object = nullptr;
        stage::Vec2 at{0, 0};
        stage::ui::Rect rect;
        bool widget = true;
    };
    Place Locate(const Target& target);
    Place Pressable(const Target& target);
    void Frames(float seconds);
    void Frame();

    void Press(const Place& place, Device device, int button = 0);
    void MoveTo(float x, float y, Device device);
    void Release(Device device, int button = 0);
    /// Two fingers from `a` and `b` moving to `a2` and `b2` over `frames` frames.
    void TwoFingers(stage::Vec2 a, stage::Vec2 b, stage::Vec2 a2, stage::Vec2 b2, int frames);
    /// The main camera's position and forward direction.
    std::array<float, 6> CameraPose();
    /// Where a world object stands.
    stage::Vec3 WorldPosition(const Target& target);
    /// Plays one of the person's turns; false when no figure of the team could be held.
    bool PlayTurn(Device device);
    /// Frames until a person's turn takes orders or the game is over, at most `seconds`;
    /// whether a turn takes orders.
    bool WaitForTurn(float seconds);
    /// What a monkey in a battle watches after each of its frames.
    struct Watch {
        long personFrames = 0;  // a person's side has the turn
        long aiFrames = 0;      // the AI's side has it
        int turnsSeen = 0;
        int activeTeam = -2;
        std::vector<const stage::Object*> strays;  // ghosts of no held figure, last frame
    };
    /// Counts the frame into `watch_`; fails when a ghost stands that is not the held
    /// figure's.
    void Observe();

    void Do(const Click& step);
    void Do(const Hold& step);
    void Do(const Drag& step);
    void Do(const Swipe& step);
    void Do(const Scroll& step);
    void Do(const Pinch& step);
    void Do(const Twist& step);
    void Do(const MarkCamera& step);
    void Do(const MarkObject& step);
    void Do(const MarkLabel& step);
    /// The texts the widget's visible labels (its own and those inside it) show, in
    /// drawing order, each in quotes.
    std::string ShownLabels(const Target& target);
    void Do(const MarkWorld& step);
    void Do(const Play& step);
    void Do(const Monkey& step);
    void Do(const Battle& step);
    void Do(const Tutorial& step);
    void Do(const Type& step);
    void Do(const PressKey& step);
    void Do(const Wait& step);
    void Do(const Expect& step);
    void Do(const List& step);
    void Do(const Shot& step);
    void Do(const Start& step);
    /// Written to the save before the game opened.
    void Do(const Profile&) {}
    /// The program runs each part between restarts in a game of its own.
    void Do(const Restart&);

    stage::Stage& stage_;
    std::ostream& out_;
    std::filesystem::path shots_;
    std::int64_t finger_ = 0;
    float pointerX_ = 0;
    float pointerY_ = 0;
    std::mt19937_64 random_;
    std::optional<std::array<float, 6>> cameraMark_;
    std::map<std::string, stage::Vec3> marks_;
    std::map<std::string, std::string> ownLabelMarks_;
    std::map<std::string, std::string>* labelMarks_ = &ownLabelMarks_;
    struct WorldMark {
        std::size_t objects = 0;
        std::map<std::string, int> roots;
        double residentMb = 0;
    };
    WorldMark TakeWorldMark();
    /// A game runs: one started with `battle` or from the menus.
    bool GameRunning() const;
    std::optional<WorldMark> worldMark_;
    std::unique_ptr<game::ConfiguredBattle> battle_;
    std::optional<Watch> watch_;  // while a monkey runs in a battle
    bool started_ = false;        // the battle's game has been running
    int turnsPlayed_ = 0;
    int attacks_ = 0;
    int moves_ = 0;
};

}  // namespace drive
