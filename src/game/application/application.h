#pragma once
/// The game as one object, for every front end: a stage with the player's folders, a
/// screen (a window, a hidden window, or an offscreen context with no display at all),
/// the renderer, sound, and the first scene. The front end owns the clock: it calls
/// `Step` with the seconds of each frame, real ones in the game, simulated ones in the
/// test driver.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace stage {
class OffscreenContext;
class Renderer;
class Stage;
}  // namespace stage

namespace game {

struct ApplicationOptions {
    /// The scene a player's game starts with.
    static constexpr const char* kFirstScene = "splash";

    enum class Screen {
        Window,
        /// A hidden window: the window system's own offscreen driver.
        HiddenWindow,
        /// No window system: a drawing context on a pixel buffer.
        Offscreen,
    };
    Screen screen = Screen::Window;
    bool fullscreen = false;
    /// Points for a window, pixels offscreen.
    std::array<int, 2> size{1280, 720};
    std::filesystem::path contentRoot;
    /// Moves saves, settings and downloads under one folder; empty for the usual ones.
    std::filesystem::path userDir;
    bool sound = true;
    std::uint64_t seed = 0x5eed;
    /// The first scene; empty loads none (the front end loads its own).
    std::string scene = "showcase";
    /// The player's name in the games service; empty keeps the one it has (or gives a
    /// new player a default one).
    std::string playerName;
    /// Draw every frame; when off, only the frames asked for (`DrawNextFrame`) draw.
    bool drawing = true;
};

class Application {
public:
    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// Sets everything up and loads the first scene. Throws `std::runtime_error` (a
    /// display, drawing or content fault) with a one-line message.
    void Open(const ApplicationOptions& options);
    /// One frame of `seconds` real seconds.
    void Step(float seconds);
    /// Closed the window, or asked to quit from within.
    bool QuitRequested() const;
    /// Ends the game: quit callbacks run, objects go. Open again for a new game.
    void Quit();

    /// Valid between `Open` and `Quit`.
    stage::Stage& GetStage();
    stage::Renderer& GetRenderer();

    /// `chosen` when given, else "content" beside the running program (an installed
    /// game), else `fallback`.
    static std::filesystem::path FindContentRoot(const std::filesystem::path& chosen,
                                                 const std::filesystem::path& fallback);
    /// "1280x720" as {1280, 720}; nothing unless both are whole numbers from 1 to 16384.
    static std::optional<std::array<int, 2>> ParseSize(std::string_view text);

private:
    // The context outlives the stage: the renderer frees its GL objects in it.
    std::unique_ptr<stage::OffscreenContext> context_;
    std::unique_ptr<stage::Stage> stage_;
};

}  // namespace game
