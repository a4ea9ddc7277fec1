#pragma once
/// Pictures in memory: 8-bit RGBA, rows from the top. Read from and written to PNG
/// files with the file's name in every error.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace stage {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4, top row first

    struct Pixel {
        std::uint8_t r, g, b, a;
    };
    /// The pixel `x` from the left, `y` from the top.
    Pixel At(int x, int y) const;
};

/// Throws `RenderError` naming the file when it cannot be written.
void WritePng(const Image& image, const std::filesystem::path& file);
/// Reads a PNG, JPEG or other picture stb reads; throws `RenderError` naming `shownName`.
Image ReadImage(const std::filesystem::path& file, const std::string& shownName);

}  // namespace stage
