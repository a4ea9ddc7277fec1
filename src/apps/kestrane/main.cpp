// The game: a stage on a window (or offscreen), with sound, the player's folders and
// the first scene. The frame runs at the display's pace on the real clock.

#include <charconv>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

#include <CLI/CLI.hpp>

#include "stage/audio/audio.h"
#include "stage/render/renderer.h"
#include "stage/storage/storage.h"
#include "stage/storage/storage_error.h"
#include "stage/window/display.h"
#include "stage/world/content.h"
#include "stage/world/schema.h"
#include "stage/world/stage.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kDefaultScene = "showcase";

struct Flags {
    bool fullscreen = false;
    bool offscreen = false;
    std::string size = "1280x720";
    fs::path userDir;
    fs::path content;
    bool mute = false;
    std::uint64_t seed = 0x5eed;
    std::string scene = kDefaultScene;
    std::int64_t frames = 0;
};

/// `--content`, else "content" beside the program (an installed game), else the source
/// tree's "content" that the program was built from.
fs::path ContentRoot(const Flags& flags) {
    if (!flags.content.empty())
        return flags.content;
    std::error_code ec;
    const fs::path beside = fs::read_symlink("/proc/self/exe", ec).parent_path() / "content";
    if (!ec && fs::is_directory(beside, ec))
        return beside;
    return KESTRANE_SOURCE_CONTENT;
}

/// "1280x720" as {1280, 720}; nothing unless both are whole numbers from 1 to 16384.
std::optional<std::array<int, 2>> ParseSize(const std::string& text) {
    const auto x = text.find('x');
    if (x == std::string::npos)
        return std::nullopt;
    std::array<int, 2> size{};
    const char* end = text.data() + text.size();
    const auto w = std::from_chars(text.data(), text.data() + x, size[0]);
    const auto h = std::from_chars(text.data() + x + 1, end, size[1]);
    if (w.ec != std::errc{} || w.ptr != text.data() + x || h.ec != std::errc{} || h.ptr != end)
        return std::nullopt;
    if (size[0] < 1 || size[1] < 1 || size[0] > 16384 || size[1] > 16384)
        return std::nullopt;
    return size;
}

int Run(const Flags& flags) {
    stage::StageOptions options;
    options.seed = flags.seed;
    options.contentRoot = ContentRoot(flags);
    stage::Stage stage(options);

    stage::FolderOptions folders;
    folders.userDir = flags.userDir;
    stage.Get<stage::Storage>().SetFolders(stage::UserFolders::Resolve(folders));

    stage::DisplayOptions display;
    display.kind =
        flags.offscreen ? stage::DisplayOptions::Kind::Offscreen : stage::DisplayOptions::Kind::Window;
    display.fullscreen = flags.fullscreen;
    display.size = *ParseSize(flags.size);  // checked with the flags
    stage::Display& screen = stage.Get<stage::Display>();
    screen.Open(display);
    // Made after the display, so it goes first, while the display's context is still there.
    stage::Renderer& renderer = stage.Get<stage::Renderer>();
    renderer.SetSurface(&screen.GetSurface());
    renderer.SetDrawing(true);
    if (!flags.mute)
        stage.Get<stage::Audio>().OpenDevice();

    const std::string sceneFile = "scenes/" + flags.scene + ".json";
    if (!stage::Content::IsValidName(flags.scene) || !stage.GetContent().Exists(sceneFile))
        throw std::runtime_error("no scene '" + flags.scene + "' (" +
                                 (options.contentRoot / sceneFile).string() + ")");
    stage.GetScenes().LoadNow(flags.scene);

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (std::int64_t frame = 1; !stage.QuitRequested(); ++frame) {
        const auto start = Clock::now();
        stage.Tick(std::chrono::duration<float>(start - last).count());
        last = start;
        if (flags.frames > 0 && frame >= flags.frames)
            stage.RequestQuit();
        // Presenting waits for the screen where it can; where it does not, keep to the rate.
        const int rate = stage.GetClock().TargetFrameRate();
        if (rate > 0)
            std::this_thread::sleep_until(start + std::chrono::duration<double>(1.0 / rate));
    }
    stage.Quit();
    return stage.Log().ErrorCount() == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Flags flags;
    CLI::App app{"Kestrane: a turn-based tabletop war game.", "kestrane"};
    app.set_version_flag("--version", std::string("kestrane ") + KESTRANE_VERSION);
    app.add_flag("--fullscreen", flags.fullscreen, "Fill the screen");
    app.add_option("--size", flags.size, "Window size in points, WIDTHxHEIGHT")
        ->check(CLI::Validator(
            [](std::string& value) -> std::string {
                return ParseSize(value) ? std::string() : "'" + value + "' is not a size like 1280x720";
            },
            "WxH"))
        ->capture_default_str();
    app.add_option("--user-dir", flags.userDir, "Keep saves, settings and downloads under DIR");
    app.add_flag("--mute", flags.mute, "Play no sound (sounds still take their time)");
    app.add_option("--seed", flags.seed, "Seed of the game's random generator");
    app.add_option("--scene", flags.scene, "The first scene")->capture_default_str();
    app.add_option("--content", flags.content, "Read scenes and assets from DIR")
        ->check(CLI::ExistingDirectory);
    app.add_flag("--offscreen", flags.offscreen, "Draw offscreen, with no window");
    app.add_option("--frames", flags.frames, "Quit after N frames")->check(CLI::PositiveNumber);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    try {
        return Run(flags);
    } catch (const std::exception& e) {
        std::cerr << "kestrane: " << e.what() << "\n";
        return 1;
    }
}
