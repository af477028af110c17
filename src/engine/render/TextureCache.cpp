#include "engine/render/TextureCache.h"

#include "engine/render/Png.h"

#include <fstream>
#include <iterator>
#include <unistd.h>
#include <vector>

namespace furrow {

std::filesystem::path TextureCache::file(const std::string& name, int version) const {
    return folder_ / (name + "-v" + std::to_string(version) + ".png");
}

Bitmap TextureCache::load(const std::string& name, int version) const {
    if (!enabled()) {
        return {};
    }
    std::ifstream in(file(name, version), std::ios::binary);
    if (!in) {
        return {};
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    return decodePng(bytes, error);
}

void TextureCache::store(const std::string& name, int version, const Bitmap& image) const {
    if (!enabled()) {
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    std::string error;
    auto bytes = encodePng(image, error);
    if (ec || bytes.empty()) {
        return;
    }
    // Written aside and renamed, so a run that stops half way never leaves a torn copy.
    auto target = file(name, version);
    auto temp = target;
    temp += ".part" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::filesystem::remove(temp, ec);
            return;
        }
    }
    std::filesystem::rename(temp, target, ec);
}

} // namespace furrow
