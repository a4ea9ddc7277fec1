/*
 * Opens a visible or hidden SDL window with an OpenGL 3.3 core context and feeds SDL's events to
 * the stage and its input. The SDL handles sit in one Window object, whose destructor undoes
 * whatever was set up, both on Close and when Open throws halfway. The surface methods look that
 * object up on each call, so they follow the display as it closes and opens again. BeginFrame
 * empties SDL's event queue and converts positions to drawable pixels with y up.
 */
#include "stage/window/display.h"

#include <cstdlib>
#include <string_view>

#include <SDL2/SDL.h>

#include "stage/input/input.h"
#include "stage/window/key_map.h"

namespace stage {

// Owns one reference to SDL's video subsystem and the handles made under it, so it may be created
// only after SDL_InitSubSystem has succeeded. Either handle may still be null.
struct Display::Window {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;

    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window() {
        // The context goes before its window, and the subsystem last, since both depend on it.
        if (context)
            SDL_GL_DeleteContext(context);
        if (window)
            SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

namespace {

// A variable set to an empty string counts as unset.
bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

DisplayError Failure(std::string_view why) {
    return DisplayError("cannot open a window: " + std::string(why));
}

}  // namespace

Display::Display(Stage& stage) : stage_(stage), input_(stage.Get<Input>()) {}

Display::~Display() {
    Close();
}

// Closes the current display first, so a failed Open leaves none open. Closing also gives up the
// video subsystem, which lets SDL choose a driver afresh if nothing else holds it.
void Display::Open(const DisplayOptions& options) {
    Close();
    const bool offscreen = options.kind == DisplayOptions::Kind::Offscreen;
    if (!offscreen && !Set("DISPLAY") && !Set("WAYLAND_DISPLAY") && !Set("SDL_VIDEODRIVER"))
        throw Failure("no display (DISPLAY is not set)");
    if (options.size[0] <= 0 || options.size[1] <= 0)
        throw Failure("the size must be positive");

    // The mouse and the fingers are separate sources here: no mouse made from touches.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The click that brings the window to the front counts too.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // SDL picks its driver when the video subsystem starts, so the hint would have no effect on
    // one that is already up.
    const bool videoWasUp = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    if (offscreen && !videoWasUp)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    const int init = SDL_InitSubSystem(SDL_INIT_VIDEO);
    // Reset before the error check, so that even after a failure a later visible window is not
    // forced onto the offscreen driver.
    if (offscreen && !videoWasUp)
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (init != 0)
        throw Failure(SDL_GetError());
    auto window = std::make_unique<Window>();
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    // SDL_VIDEODRIVER=dummy passes the environment test above, yet its window would not be seen.
    if (!offscreen && (driver == "offscreen" || driver == "dummy"))
        throw Failure("no display (the '" + std::string(driver) + "' video driver shows nothing)");

    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_FRAMEBUFFER_SRGB_CAPABLE, 1);

    // High DPI lets the drawable have more pixels than the window has points, which the scaling in
    // BeginFrame allows for. Offscreen ignores the fullscreen option.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (offscreen)
        flags |= SDL_WINDOW_HIDDEN;
    else
        flags |= SDL_WINDOW_RESIZABLE | (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      options.size[0], options.size[1], flags);
    if (!window->window)
        throw Failure(SDL_GetError());
    window->context = SDL_GL_CreateContext(window->window);
    if (!window->context)
        throw Failure(std::string("no OpenGL 3.3 core context (") + SDL_GetError() + ")");
    if (!offscreen && options.vsync)
        SDL_GL_SetSwapInterval(1);
    // Typed characters come as text events, apart from the keys.
    SDL_StartTextInput();
    // Set only once the window and context exist. The log line below needs it, since Driver()
    // returns an empty string without a window.
    window_ = std::move(window);
    offscreen_ = offscreen;
    stage_.Log().Infof("display: {} {}x{} on '{}'", offscreen ? "offscreen" : "window", options.size[0],
                       options.size[1], Driver());
}

void Display::Close() {
    window_.reset();
}

bool Display::IsOpen() const {
    return window_ != nullptr;
}

std::string Display::Driver() const {
    if (!window_)
        return {};
    const char* name = SDL_GetCurrentVideoDriver();
    return name ? name : "";
}

// Does nothing when closed, offscreen or given a size that is not positive. Full screen keeps the
// desktop's video mode rather than switching to `size`.
void Display::SetResolution(std::array<int, 2> size, bool fullscreen) {
    if (!window_ || offscreen_ || size[0] <= 0 || size[1] <= 0)
        return;
    SDL_SetWindowFullscreen(window_->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_SetWindowSize(window_->window, size[0], size[1]);
}

std::array<int, 2> Display::WindowSize() const {
    std::array<int, 2> size{};
    if (window_)
        SDL_GetWindowSize(window_->window, &size[0], &size[1]);
    return size;
}

// False both when the display is closed and when SDL refuses the context.
bool Display::WindowSurface::MakeCurrent() {
    const Window* w = display_.window_.get();
    return w && SDL_GL_MakeCurrent(w->window, w->context) == 0;
}

std::array<int, 2> Display::WindowSurface::DrawableSize() const {
    std::array<int, 2> size{};
    if (const Window* w = display_.window_.get())
        SDL_GL_GetDrawableSize(w->window, &size[0], &size[1]);
    return size;
}

void Display::WindowSurface::Present() {
    const Window* w = display_.window_.get();
    if (w && !display_.offscreen_)
        SDL_GL_SwapWindow(w->window);
}

void Display::BeginFrame() {
    if (!window_)
        return;
    Input& input = input_;
    const auto points = WindowSize();
    const auto pixels = DrawableSize();
    // A window size of 0 would divide by zero, so the scale falls back to 1.
    const float sx = points[0] > 0 ? static_cast<float>(pixels[0]) / static_cast<float>(points[0]) : 1;
    const float sy = points[1] > 0 ? static_cast<float>(pixels[1]) / static_cast<float>(points[1]) : 1;
    // Window points, y down, to drawable pixels, y up from the bottom row.
    auto screen = [&](float x, float y) {
        // With 800x600 points and 1600x1200 pixels both scales are 2: the point (10, 0) becomes
        // (20, 1199), in the top row.
        return std::array<float, 2>{x * sx, static_cast<float>(pixels[1] - 1) - y * sy};
    };
    // SDL numbers the middle button before the right one; here right is 1 and middle is 2. Other
    // buttons give -1 and are dropped below.
    auto button = [](Uint8 sdl) {
        switch (sdl) {
            case SDL_BUTTON_LEFT:
                return 0;
            case SDL_BUTTON_RIGHT:
                return 1;
            case SDL_BUTTON_MIDDLE:
                return 2;
            default:
                return -1;
        }
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                stage_.RequestQuit();
                break;
            case SDL_WINDOWEVENT:
                // SDL adds SDL_QUIT only when the last window closes, so the close event is
                // handled on its own too.
                if (e.window.event == SDL_WINDOWEVENT_CLOSE)
                    stage_.RequestQuit();
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                stage_.SetPaused(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                stage_.SetPaused(false);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    input.Feed(MouseMoveEvent{
                        screen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))});
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && button(e.button.button) >= 0)
                    input.Feed(MouseButtonEvent{
                        button(e.button.button), e.type == SDL_MOUSEBUTTONDOWN,
                        screen(static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
                break;
            case SDL_MOUSEWHEEL:
                // A flipped wheel reports opposite signs; negating them gives the same direction
                // for either setting.
                if (e.wheel.which != SDL_TOUCH_MOUSEID)
                    input.Feed(MouseWheelEvent{
                        e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY});
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Repeats of a held key are skipped, so one press gives one down event; repeated
                // characters still arrive through SDL_TEXTINPUT.
                if (!e.key.repeat)
                    input.Feed(KeyEvent{KeyOf(e.key.keysym.scancode), e.type == SDL_KEYDOWN});
                break;
            case SDL_TEXTINPUT:
                input.Feed(TextEvent{e.text.text});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                         : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                                  : TouchPhase::Moved;
                // Finger positions come as fractions of the window, y down.
                input.Feed(TouchEvent{static_cast<std::int64_t>(e.tfinger.fingerId),
                                      phase,
                                      {e.tfinger.x * static_cast<float>(pixels[0]),
                                       (1 - e.tfinger.y) * static_cast<float>(pixels[1])}});
                break;
            }
            default:
                break;
        }
    }
}

}  // namespace stage
