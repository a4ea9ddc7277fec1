#pragma once
/// The stage's display: a resizable window with an OpenGL 3.3 core context, or an
/// offscreen context with no display at all (test drivers, screenshots). It gives the
/// renderer its `Surface`, and once a frame (`BeginFrame`) it hands the window's events to
/// the stage's `Input` in screen pixels (origin bottom left, y up), typed characters as
/// text events beside the keys. Closing the window
/// asks the stage to quit (`Stage::RequestQuit`); the program then quits it in order.
///
/// The window system is process-wide: one process shows one kind of display at a time
/// (an offscreen display opened while windows are shown is a hidden window).

#include <array>
#include <memory>
#include <stdexcept>
#include <string>

#include "stage/render/surface.h"
#include "stage/world/stage.h"

namespace stage {

class Input;

/// The display could not be opened; the message says why in one line
/// ("cannot open a window: no display (DISPLAY is not set)").
class DisplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct DisplayOptions {
    enum class Kind { Window, Offscreen };
    Kind kind = Kind::Window;
    bool fullscreen = false;
    /// Window size in points; the drawable may have more pixels on dense screens.
    std::array<int, 2> size{1280, 720};
    std::string title = "Kestrane";
    /// Presenting waits for the screen's refresh.
    bool vsync = true;
};

class Display final : public Module {
public:
    explicit Display(Stage& stage);
    ~Display() override;

    /// Throws `DisplayError`. Opening again closes what was open first.
    void Open(const DisplayOptions& options);
    void Close();
    bool IsOpen() const;
    bool IsOffscreen() const { return offscreen_; }
    /// The window system in use ("x11", "wayland", "offscreen"), empty when closed.
    std::string Driver() const;
    /// The window's size in points.
    std::array<int, 2> WindowSize() const;
    /// Resizes the window to `size` points, in full screen or not; nothing while closed
    /// or offscreen.
    void SetResolution(std::array<int, 2> size, bool fullscreen);

    /// Where the renderer draws; valid while the display lives (open or not: a closed
    /// display's surface cannot be made current).
    Surface& GetSurface() { return surface_; }
    std::array<int, 2> DrawableSize() const { return surface_.DrawableSize(); }

    /// Hands the window's events to the stage's input.
    void BeginFrame() override;

private:
    struct Window;
    class WindowSurface final : public Surface {
    public:
        explicit WindowSurface(const Display& display) : display_(display) {}
        bool MakeCurrent() override;
        std::array<int, 2> DrawableSize() const override;
        void Present() override;

    private:
        const Display& display_;
    };

    Stage& stage_;
    Input& input_;
    WindowSurface surface_{*this};
    std::unique_ptr<Window> window_;
    bool offscreen_ = false;
};

}  // namespace stage
