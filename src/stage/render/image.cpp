/*
 * Moves 8-bit RGBA pictures between memory and image files through the stb libraries. Reading
 * expands the picture to four channels, the layout by which the pixel lookup and the PNG writer
 * count, and failures reach the caller as `RenderError`.
 */
#include "stage/render/image.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <memory>
#include <string>

#include "stage/render/render_error.h"

namespace stage {

Image::Pixel Image::At(int x, int y) const {
    // `y` is widened before the product, so a large picture does not overflow int. In a picture 4
    // wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

void WritePng(const Image& image, const std::filesystem::path& file) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4)
        throw RenderError(file.string() + ": the picture to write is empty or malformed");
    if (!stbi_write_png(file.string().c_str(), image.width, image.height, 4, image.rgba.data(),
                        image.width * 4))
        throw RenderError(file.string() + ": cannot be written");
}

Image ReadImage(const std::filesystem::path& file, const std::string& shownName) {
    int width = 0, height = 0, channels = 0;
    // stb allocates the pixels, so its own free function is the deleter.
    std::unique_ptr<stbi_uc, void (*)(void*)> data(
        stbi_load(file.string().c_str(), &width, &height, &channels, 4), stbi_image_free);
    if (!data)
        throw RenderError(shownName + ": " +
                          (stbi_failure_reason() ? stbi_failure_reason() : "cannot be read"));
    Image image;
    image.width = width;
    image.height = height;
    image.rgba.assign(data.get(), data.get() + static_cast<std::size_t>(width) * height * 4);
    return image;
}

}  // namespace stage
