// Images come from outside: any bytes decode to an image or to a reason, within the size caps,
// and a decoded image survives our own encoder unchanged.
#include "engine/render/Png.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace furrow;
    std::string error;
    PngLimits limits;
    limits.maxWidth = 512;
    limits.maxHeight = 512;
    Bitmap image = decodePng(std::span<const std::uint8_t>(data, size), error, limits);
    if (image.empty()) {
        if (error.empty()) {
            std::abort(); // a failure must say why
        }
        return 0;
    }
    if (image.width > limits.maxWidth || image.height > limits.maxHeight ||
        image.pixels.size() !=
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
        std::abort();
    }
    std::vector<std::uint8_t> again = encodePng(image, error);
    Bitmap back = decodePng(again, error, limits);
    if (back.width != image.width || back.height != image.height || back.pixels != image.pixels) {
        std::abort();
    }
    return 0;
}
