// kestrane-bake: turns the text sources under content/ into the files the game loads.
// The build runs it once per changed source; developers run `preview` to look at models.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "base/atomic_file.h"
#include "bundle.h"
#include "gltf_writer.h"
#include "model_bake.h"
#include "nav_source.h"
#include "preview.h"
#include "source_lines.h"
#include "sound_source.h"
#include "synth.h"

namespace {

void Write(const std::string& path, const std::string& bytes) {
    std::error_code error;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty())
        std::filesystem::create_directories(parent, error);
    if (std::optional<std::string> fault = base::WriteFileAtomically(path, bytes))
        throw bake::BakeError(*fault);
}

std::string ModelName(const std::string& source) {
    return std::filesystem::path(source).stem().string();
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Bakes Kestrane's content sources into the files the game loads."};
    app.set_version_flag("--version", "kestrane-bake 0.1.0");
    app.require_subcommand(1);
    std::string source, output, baked, sources;
    std::vector<std::string> inputs;
    bake::PreviewOptions preview;
    std::string size = "1280x720";

    CLI::App* model = app.add_subcommand("model", "A model source (.model) to binary glTF (.glb)");
    model->add_option("source", source, "The model source")->required()->check(CLI::ExistingFile);
    model->add_option("output", output, "The .glb to write")->required();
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
    CLI::App* look = app.add_subcommand("preview", "Draws baked models (.glb) in a row to a PNG");
    look->add_option("output", output, "The .png to write")->required();
    look->add_option("models", inputs, "The .glb files, left to right")->required()->check(CLI::ExistingFile);
    look->add_option("--size", size, "Picture size, WxH")->capture_default_str();
    look->add_option("--level", preview.level, "Detail level to draw")->capture_default_str()->check(CLI::NonNegativeNumber);
    look->add_option("--yaw", preview.yaw, "Degrees round from the front")->capture_default_str();
    look->add_option("--pitch", preview.pitch, "Degrees looking down")->capture_default_str()->check(CLI::Range(-89.0, 89.0));
    look->add_option("--spacing", preview.spacing, "Metres between models")->capture_default_str();

    CLI11_PARSE(app, argc, argv);

    try {
        if (model->parsed()) {
            const bake::ModelSource parsed = bake::ParseModel(source, bake::ReadFile(source));
            Write(output, bake::WriteGlb(bake::BakeModel(parsed, ModelName(source))));
        } else if (sound->parsed()) {
            const bake::SoundSource parsed = bake::ParseSound(source, bake::ReadFile(source));
            Write(output, bake::WriteWav(bake::Synthesise(parsed)));
        } else if (nav->parsed()) {
            Write(output, bake::BakeNavigation(source, bake::ReadFile(source)));
        } else if (bundle->parsed()) {
            const std::vector<std::string> members = bake::ParseBundle(source, bake::ReadFile(source));
            Write(output, bake::PackBundle(source, members, baked, sources));
        } else if (look->parsed()) {
            if (std::sscanf(size.c_str(), "%dx%d", &preview.width, &preview.height) != 2 || preview.width < 16 ||
                preview.height < 16 || preview.width > 8192 || preview.height > 8192)
                throw bake::BakeError(fmt::format("--size: '{}' is not WxH between 16 and 8192", size));
            std::vector<bake::BakedModel> models;
            for (const std::string& input : inputs)
                models.push_back(bake::ReadGlb(bake::ReadFile(input), input));
            bake::WritePng(output, bake::RenderPreview(models, preview), preview.width, preview.height);
        }
    } catch (const bake::BakeError& e) {
        fmt::print(stderr, "kestrane-bake: {}\n", e.what());
        return 1;
    }
    return 0;
}
