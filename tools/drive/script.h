#pragma once
/// The test driver's scripts: one step a line, read all at once so that a mistake in a
/// late line is found before anything runs. The language itself is described in
/// `kScriptHelp`.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "stage/input/input_events.h"

namespace drive {

/// What a step works on: a visible label by its text ("Play"), an object by its name
/// or the end of its path (@Volume, @Panel/Volume, @"Volume Value"), or a point of the
/// screen (at X Y, pixels from the top left).
struct Target {
    enum class Kind { Text, Object, Point };
    Kind kind = Kind::Text;
    std::string name;
    float x = 0;
    float y = 0;
    /// As the script wrote it, for messages.
    std::string Describe() const;
};

/// Mouse steps move and press the mouse; touch steps put a finger down.
enum class Device { Mouse, Touch };
enum class Direction { Left, Right, Up, Down };

struct Click {
    Target target;
    Device device = Device::Mouse;
};
struct Hold {
    Target target;
    float seconds = 0;
    Device device = Device::Mouse;
};
/// To another target, or by pixels (right and down); with the left mouse button, or the
/// right one.
struct Drag {
    Target from;
    std::optional<Target> to;
    float right = 0;
    float down = 0;
    Device device = Device::Mouse;
    int button = 0;
};
/// Wheel notches over a target: positive away from the player.
struct Scroll {
    Target target;
    float notches = 0;
};
/// Two fingers on a target: spreading apart (out) or closing (in), or turning about
/// their middle (left is counter-clockwise).
struct Pinch {
    Target target;
    bool out = true;
};
struct Twist {
    Target target;
    Direction direction = Direction::Left;
};
/// Remembers the main camera's pose, for `expect camera`.
struct MarkCamera {};
/// Remembers where a world object stands, for `expect moved` and `expect still`.
struct MarkObject {
    Target target;
};
/// Remembers what a widget's labels show, for `expect label @NAME as marked`; the mark
/// outlasts a restart.
struct MarkLabel {
    Target target;
};
/// Remembers how many objects the loaded scenes hold, which roots they are, and the
/// program's resident memory, for `expect objects as marked` and `expect memory`.
struct MarkWorld {};
/// Seeded random clicks, holds, drags, wheel turns and finger gestures all over the
/// screen for a while, away from the objects to avoid. `bothTurns`: some of that time
/// must fall in a person's turn and some in the AI's.
struct Monkey {
    float seconds = 0;
    bool bothTurns = false;
    std::vector<Target> avoid;
};
struct Swipe {
    Target target;
    Direction direction = Direction::Left;
    Device device = Device::Mouse;
};
struct Type {
    std::string text;
};
struct PressKey {
    stage::Key key = stage::Key::Unknown;
};
struct Wait {
    enum class What { Time, Text, NoText, Scene, GameStart, GameOver, Turn, Enabled, CameraStill };
    What what = What::Time;
    std::string subject;
    Target target;  // of `Enabled`
    float seconds = 0;
};
struct Expect {
    enum class What {
        Text,
        NoText,
        Scene,
        Enabled,
        Disabled,
        Visible,
        Hidden,
        Value,
        CameraMoved,
        CameraStill,
        Moved,
        Still,
        Label,
        ObjectsAsMarked,
        MemoryAsMarked
    };
    What what = What::Text;
    Target target;          // Enabled to Value, Moved to Label
    std::string subject;    // the text, the scene, the value
    float megabytes = 0;    // of `MemoryAsMarked`: how much more it may be
    bool asMarked = false;  // of `Label`: the labels show what they showed at the mark
};
/// Plays the person's turns with the pointer, a number of them or until the game is
/// over: each turn holds a figure of the team, attacks the nearest enemy it can see
/// when it is within reach (else walks towards it) and confirms.
struct Play {
    /// That many turns, or (0) until the game is over.
    int turns = 0;
    float seconds = 0;
    Device device = Device::Mouse;
};
struct List {};
struct Shot {
    std::string name;
};
/// The scene the game starts with; only as the first step.
struct Start {
    std::string scene;
};
/// One value of the player's profile, written to the save before the game starts: only
/// before the first `start` or `battle`, so that the game reads it as a saved profile.
struct Profile {
    enum class What { Tutorials, Experience, CommandPoints, Gold, Missions, Map };
    What what = What::Tutorials;
    /// Of `Missions` and `Map`: "free" or "premium", and the map's id.
    std::string mapType;
    int mapId = 0;
    /// The number; of `Missions` the next mission to play.
    long long value = 0;
};
/// Quits the game as a player would (the profile is saved on the way out) and starts it
/// again with the same folders, from the game's own first scene.
struct Restart {};
/// A configured game started directly, without the menus; only as the first step.
struct Battle {
    std::string arena;
    std::string mode = "CaptureTheBase";
    /// Slot by slot: Human, AI or None.
    std::vector<std::string> teams{"Human", "AI"};
    /// The powerups packed in the player's kit, by id (up to three).
    std::vector<std::string> kit;
    /// The advert cards are there, as after the main menu.
    bool adverts = false;
    /// The game's draws.
    std::optional<std::uint64_t> seed;
    /// Units each played placement starts with; 0 keeps the game's own.
    int startUnitCount = 0;
};

/// A tutorial game on a tutorial arena, the player against the AI, with the tutorial's
/// views beside the in-game ones; from the first step or from wherever the last game
/// has left the player.
struct Tutorial {
    std::string arena;
};

using Action = std::variant<Click, Hold, Drag, Swipe, Scroll, Pinch, Twist, Type, PressKey, Wait, Expect,
                            List, Shot, MarkCamera, MarkObject, MarkLabel, MarkWorld, Monkey, Play, Start,
                            Battle, Tutorial, Profile, Restart>;

struct Step {
    int line = 0;
    Action action;
};

/// A line that is not a step; `line` counts from 1.
class ScriptError : public std::runtime_error {
public:
    ScriptError(int line, const std::string& message) : std::runtime_error(message), line_(line) {}
    int Line() const { return line_; }

private:
    int line_;
};

/// Throws `ScriptError` at the first line that is not a step.
std::vector<Step> ParseScript(std::string_view text);

/// A key by the name scripts use ("Enter", "A", "Digit1", "F5"); nothing for others.
std::optional<stage::Key> KeyNamed(std::string_view name);

/// The whole language, for `--help`.
extern const char* const kScriptHelp;

}  // namespace drive
