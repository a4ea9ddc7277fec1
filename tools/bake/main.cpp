// kestrane-bake: turns the text sources under content/ into the files the game loads.
// The build runs it once per changed source; developers run `preview` to look at models.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "base/atomic_file.h"
#include "bundle.h"
#include "gltf_writer.h"
#include "model_bake.h"
#include "nav_source.h"
#include "picture_atlas.h"
#include "picture_source.h"
#include "preview.h"
#include "sound_picture.h"
#include "sound_source.h"
#include "source_lines.h"
#include "synth.h"

namespace {

// Puts one baked file in place for each branch of main that holds its result as bytes; the two
// branches that call bake::WritePng do not come through here. A failed write becomes a BakeError,
// which main turns into a message and exit code 1.
void Write(const std::string& path, const std::string& bytes) {
    std::error_code error;
    // A bare file name such as out.glb has an empty parent path and needs no folder. The error
    // from create_directories is not looked at, since a folder that could not be made shows up as
    // a failed write just below.
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty())
        std::filesystem::create_directories(parent, error);
    if (std::optional<std::string> fault = base::WriteFileAtomically(path, bytes))
        throw bake::BakeError(*fault);
    // Baked files are for every user of the game, as an installed game's are.
    std::filesystem::permissions(path,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                     std::filesystem::perms::group_read | std::filesystem::perms::others_read,
                                 error);
}

// Takes the file name without its folder and last extension, so content/models/tank.model gives
// tank. BakeModel stores it as the model's name, from which WriteGlb names the nodes.
std::string ModelName(const std::string& source) {
    return std::filesystem::path(source).stem().string();
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Bakes Kestrane's content sources into the files the game loads."};
    app.set_version_flag("--version", "kestrane-bake 0.1.0");
    // Exactly one subcommand must be given. That is what lets the subcommands share the variables
    // below: only the options of the one that was parsed fill them.
    app.require_subcommand(1);
    std::string source, output, baked, sources;
    std::vector<std::string> inputs;
    bake::PreviewOptions preview;
    // The defaults have to be in place before the options are added, because capture_default_str
    // copies the current value into the help text.
    std::string size = "1280x720";

    CLI::App* model = app.add_subcommand("model", "A model source (.model) to binary glTF (.glb)");
    model->add_option("source", source, "The model source")->required()->check(CLI::ExistingFile);
    model->add_option("output", output, "The .glb to write")->required();
    // Here -1 stands for no --level given. A user cannot pass it, since the check refuses numbers
    // below zero.
    int onlyLevel = -1;
    model
        ->add_option("--level", onlyLevel,
                     "Write only this detail level, for tools that draw every mesh of a file")
        ->check(CLI::NonNegativeNumber);
    CLI::App* sound = app.add_subcommand("sound", "A sound recipe (.sound) to WAV");
    sound->add_option("source", source, "The sound recipe")->required()->check(CLI::ExistingFile);
    sound->add_option("output", output, "The .wav to write")->required();
    CLI::App* nav = app.add_subcommand("nav", "A navigation source (.nav) to a navigation mesh");
    nav->add_option("source", source, "The navigation source")->required()->check(CLI::ExistingFile);
    nav->add_option("output", output, "The mesh file to write")->required();
    CLI::App* bundle = app.add_subcommand("bundle", "A bundle list (.bundle) to a zip");
    bundle->add_option("source", source, "The bundle list")->required()->check(CLI::ExistingFile);
    bundle->add_option("output", output, "The .zip to write")->required();
    bundle->add_option("--baked", baked, "The folder of baked content")->required();
    bundle->add_option("--sources", sources, "The folder of content sources")->required();
    CLI::App* pictures =
        app.add_subcommand("pictures", "Picture sources (.picture) to one sheet: a PNG and its asset");
    // Positionals are filled in the order they are added, so the sheet and the asset must come
    // before `sources`, which takes all the paths that are left.
    pictures->add_option("sheet", output, "The .png to write")->required();
    std::string sheetAsset, sheetName;
    pictures->add_option("asset", sheetAsset, "The sprite sheet asset (.json) to write")->required();
    pictures->add_option("--name", sheetName, "The PNG's content name, as the asset gives it")->required();
    pictures->add_option("sources", inputs, "The picture sources")->required()->check(CLI::ExistingFile);
    CLI::App* sketch = app.add_subcommand("sketch", "One picture source (.picture) to a PNG, to look at");
    sketch->add_option("source", source, "The picture source")->required()->check(CLI::ExistingFile);
    sketch->add_option("output", output, "The .png to write")->required();
    CLI::App* look = app.add_subcommand("preview", "Draws baked models (.glb) in a row to a PNG");
    look->add_option("output", output, "The .png to write")->required();
    look->add_option("models", inputs, "The .glb files, left to right")->required()->check(CLI::ExistingFile);
    look->add_option("--size", size, "Picture size, WxH")->capture_default_str();
    // These options write straight into `preview`; only the size and the ground flag need work
    // after parsing.
    look->add_option("--level", preview.level, "Detail level to draw")
        ->capture_default_str()
        ->check(CLI::NonNegativeNumber);
    look->add_option("--yaw", preview.yaw, "Degrees round from the front")->capture_default_str();
    look->add_option("--pitch", preview.pitch, "Degrees looking down")
        ->capture_default_str()
        ->check(CLI::Range(-89.0, 89.0));
    look->add_option("--spacing", preview.spacing, "Metres between models")->capture_default_str();
    bool noGround = false;
    look->add_flag("--no-ground", noGround, "Leave out the table top at y = 0");

    CLI::App* hear = app.add_subcommand("picture", "Draws a WAV's waveform and spectrogram to a PNG");
    // The output is the first positional here, unlike in `model` or `sound`: picture out.png
    // in.wav.
    hear->add_option("output", output, "The .png to write")->required();
    hear->add_option("sound", source, "The .wav")->required()->check(CLI::ExistingFile);
    CLI::App* info = app.add_subcommand("info", "Prints a baked model's levels, materials and nodes");
    info->add_option("models", inputs, "The .glb files")->required()->check(CLI::ExistingFile);

    // On a bad command line, and also for --help and --version, this macro returns from main with
    // CLI11's exit code, so nothing below runs.
    CLI11_PARSE(app, argc, argv);

    try {
        if (model->parsed()) {
            const bake::ModelSource parsed = bake::ParseModel(source, bake::ReadFile(source));
            // Inside this branch `baked` is the model and hides the string of the same name, which
            // holds the bundle's --baked folder.
            bake::BakedModel baked = bake::BakeModel(parsed, ModelName(source));
            if (onlyLevel >= 0) {
                // Levels count from 0, so a model with 3 levels accepts 0, 1 and 2.
                if (onlyLevel >= static_cast<int>(baked.levels.size()))
                    throw bake::BakeError(fmt::format("{}: there is no detail level {}; it has {}", source,
                                                      onlyLevel, baked.levels.size()));
                // The kept level moves to index 0 whatever its number was. The material list stays
                // whole, because each part's `material` is an index into it and would point at the
                // wrong entry if unused ones were dropped.
                baked.levels = {baked.levels[onlyLevel]};
            }
            Write(output, bake::WriteGlb(baked));
        } else if (sound->parsed()) {
            const bake::SoundSource parsed = bake::ParseSound(source, bake::ReadFile(source));
            Write(output, bake::WriteWav(bake::Synthesise(parsed)));
        } else if (nav->parsed()) {
            Write(output, bake::BakeNavigation(source, bake::ReadFile(source)));
        } else if (pictures->parsed()) {
            // All sources are parsed and packed before the first write, so a fault in one of them
            // leaves both output files as they were.
            std::vector<bake::PictureSource> parsed;
            for (const std::string& input : inputs)
                parsed.push_back(bake::ParsePicture(input, bake::ReadFile(input)));
            const bake::Atlas atlas = bake::PackAtlas(parsed, sheetName);
            Write(output, bake::EncodePng(atlas.sheet));
            Write(sheetAsset, atlas.asset);
        } else if (sketch->parsed()) {
            Write(output,
                  bake::EncodePng(bake::DrawPicture(bake::ParsePicture(source, bake::ReadFile(source)))));
        } else if (bundle->parsed()) {
            const std::vector<std::string> members = bake::ParseBundle(source, bake::ReadFile(source));
            Write(output, bake::PackBundle(source, members, baked, sources));
        } else if (hear->parsed()) {
            // ReadWav and ReadGlb take the bytes first and the name second, the other way round
            // from the Parse functions.
            const bake::Samples samples = bake::ReadWav(bake::ReadFile(source), source);
            // The size is given twice and must agree, since WritePng has to be told the width and
            // height of the pixels that DrawSound made.
            bake::WritePng(output, bake::DrawSound(samples, 800, 400), 800, 400);
        } else if (info->parsed()) {
            // Prints one line a file, such as "tank: triangles 3000 1200 300; materials team
            // metal; nodes muzzle". Files are read one at a time, so lines already printed stay
            // when a later file fails.
            for (const std::string& input : inputs) {
                const bake::BakedModel baked = bake::ReadGlb(bake::ReadFile(input), input);
                fmt::print("{}: triangles", baked.name);
                for (const bake::Level& level : baked.levels)
                    fmt::print(" {}", level.TriangleCount());
                fmt::print("; materials");
                for (const bake::Material& m : baked.materials)
                    fmt::print(" {}", m.name);
                if (!baked.nodes.empty())
                    fmt::print("; nodes");
                for (const bake::Node& n : baked.nodes)
                    fmt::print(" {}", n.name);
                fmt::print("\n");
            }
        } else if (look->parsed()) {
            // sscanf returns how many numbers it read, so 1280 alone gives 1 and is refused before
            // a model is loaded. The numbers land in `preview`, from which both the renderer and
            // WritePng take them.
            if (std::sscanf(size.c_str(), "%dx%d", &preview.width, &preview.height) != 2 ||
                preview.width < 16 || preview.height < 16 || preview.width > 8192 || preview.height > 8192)
                throw bake::BakeError(fmt::format("--size: '{}' is not WxH between 16 and 8192", size));
            preview.ground = !noGround;
            std::vector<bake::BakedModel> models;
            // Keeps the order of the arguments, which is the order from left to right in the
            // picture.
            for (const std::string& input : inputs)
                models.push_back(bake::ReadGlb(bake::ReadFile(input), input));
            bake::WritePng(output, bake::RenderPreview(models, preview), preview.width, preview.height);
        }
    } catch (const bake::BakeError& e) {
        // The message goes to stderr, apart from what `info` prints on stdout, and the exit code
        // of 1 tells the calling build that the bake failed.
        fmt::print(stderr, "kestrane-bake: {}\n", e.what());
        return 1;
    }
    return 0;
}
