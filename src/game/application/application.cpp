/*
 * Builds a stage, points its renderer at a drawing surface and loads an optional first scene, then
 * hands frame time to the stage. Open starts by quitting an earlier game, and Quit tears down in a
 * fixed order. GetStage is the gate for Step and GetRenderer: it throws while nothing is open. Two
 * static helpers find the content folder and parse a screen size.
 */
#include "game/application/application.h"

#include <charconv>
#include <stdexcept>
#include <system_error>

#include "services/games/games.h"
#include "stage/audio/audio.h"
#include "stage/render/offscreen_context.h"
#include "stage/render/renderer.h"
#include "stage/storage/storage.h"
#include "stage/window/display.h"
#include "stage/world/content.h"
#include "stage/world/scenes.h"
#include "stage/world/stage.h"

namespace game {

namespace fs = std::filesystem;

Application::Application() = default;

Application::~Application() {
    Quit();
}

void Application::Open(const ApplicationOptions& options) {
    Quit();
    stage::StageOptions stageOptions;
    stageOptions.seed = options.seed;
    stageOptions.contentRoot = options.contentRoot;
    if (options.screen == ApplicationOptions::Screen::Offscreen)
        context_ = std::make_unique<stage::OffscreenContext>(options.size[0], options.size[1]);
    stage_ = std::make_unique<stage::Stage>(stageOptions);
    stage::Stage& stage = *stage_;

    stage::FolderOptions folders;
    folders.userDir = options.userDir;
    stage.Get<stage::Storage>().SetFolders(stage::UserFolders::Resolve(folders));
    stage.Get<services::Games>().SetPlayerName(options.playerName);

    stage::Surface* surface = context_.get();
    // Quit has emptied `context_`, so it is set here only if this Open made it. Without one the
    // display supplies the surface, and Screen::Offscreen never reaches the choice of kind below.
    if (!context_) {
        stage::DisplayOptions display;
        display.kind = options.screen == ApplicationOptions::Screen::Window
                           ? stage::DisplayOptions::Kind::Window
                           : stage::DisplayOptions::Kind::Offscreen;
        display.fullscreen = options.fullscreen;
        display.size = options.size;
        stage::Display& screen = stage.Get<stage::Display>();
        screen.Open(display);
        surface = &screen.GetSurface();
    }
    // Made after the display, so it goes first, while the display's context is still there.
    stage::Renderer& renderer = stage.Get<stage::Renderer>();
    renderer.SetSurface(surface);
    renderer.SetDrawing(options.drawing);
    if (options.sound)
        stage.Get<stage::Audio>().OpenDevice();

    if (options.scene.empty())
        return;  // the front end loads what it needs itself
    const std::string sceneFile = "scenes/" + options.scene + ".json";
    // The name is checked before the lookup, so an invalid one is never searched for in the
    // content.
    if (!stage::Content::IsValidName(options.scene) || !stage.GetContent().Exists(sceneFile))
        throw std::runtime_error("no scene '" + options.scene + "' (" +
                                 (options.contentRoot / sceneFile).string() + ")");
    stage.GetScenes().LoadNow(options.scene);
}

void Application::Step(float seconds) {
    GetStage().Tick(seconds);
}

bool Application::QuitRequested() const {
    // No stage counts as a request to quit, so a loop that tests this also ends after Quit.
    return !stage_ || stage_->QuitRequested();
}

void Application::Quit() {
    if (!stage_)
        return;
    // The stage may have quit already; its quit must not run twice.
    if (!stage_->HasQuit())
        stage_->Quit();
    // The renderer frees its GL objects as the stage goes, which needs this context current; hence
    // the context is reset last.
    if (context_)
        context_->MakeCurrent();
    stage_.reset();
    context_.reset();
}

stage::Stage& Application::GetStage() {
    if (!stage_)
        throw std::logic_error("the application is not open");
    return *stage_;
}

stage::Renderer& Application::GetRenderer() {
    return GetStage().Get<stage::Renderer>();
}

fs::path Application::FindContentRoot(const fs::path& chosen, const fs::path& fallback) {
    if (!chosen.empty())
        return chosen;
    std::error_code ec;
    const fs::path beside = fs::read_symlink("/proc/self/exe", ec).parent_path() / "content";
    // A failed read gives an empty path, which would turn `beside` into a relative "content"; the
    // error test rules that out.
    if (!ec && fs::is_directory(beside, ec))
        return beside;
    return fallback;
}

std::optional<std::array<int, 2>> Application::ParseSize(std::string_view text) {
    const auto x = text.find('x');
    if (x == std::string_view::npos)
        return std::nullopt;
    std::array<int, 2> size{};
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // For "1280x720" `x` is 4: the width is read from characters 0 to 3, the height from 5 on.
    const auto w = std::from_chars(begin, begin + x, size[0]);
    const auto h = std::from_chars(begin + x + 1, end, size[1]);
    // Each number must use up its whole part, so "12ax7" and "1x2x3" fail, as does a value too
    // large for int.
    if (w.ec != std::errc{} || w.ptr != begin + x || h.ec != std::errc{} || h.ptr != end)
        return std::nullopt;
    // from_chars accepts a minus sign, so "-5x10" gets this far and is turned down here.
    if (size[0] < 1 || size[1] < 1 || size[0] > 16384 || size[1] > 16384)
        return std::nullopt;
    return size;
}

}  // namespace game
