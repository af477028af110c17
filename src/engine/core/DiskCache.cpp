/*
 * Stores each asset as one file whose name carries its version. Failures are silent on both sides:
 * read() returns no bytes and write() leaves without a word, so callers see a missing copy, not an
 * error.
 */
#include "engine/core/DiskCache.h"

#include <fstream>
#include <iterator>
#include <unistd.h>

namespace furrow {

std::filesystem::path DiskCache::file(const std::string& name, std::uint32_t version,
                                      const char* extension) const {
    // For example "grass", 3 and "bin" give grass-v3.bin.
    return folder_ / (name + "-v" + std::to_string(version) + "." + extension);
}

std::vector<std::uint8_t> DiskCache::read(const std::string& name, std::uint32_t version,
                                          const char* extension) const {
    if (!enabled()) {
        return {};
    }
    std::ifstream in(file(name, version, extension), std::ios::binary);
    if (!in) {
        return {};
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void DiskCache::write(const std::string& name, std::uint32_t version, const char* extension,
                      const std::vector<std::uint8_t>& bytes) const {
    // Empty data is not stored, since read() could not tell it from a missing copy.
    if (!enabled() || bytes.empty()) {
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) {
        return;
    }
    auto target = file(name, version, extension);
    auto temp = target;
    // The process id keeps two runs from writing the same temporary file, and the shared folder
    // lets the rename stay on one file system.
    temp += ".part" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            out.close();
            std::filesystem::remove(temp, ec);
            return;
        }
    }
    // On POSIX systems the rename replaces an older copy in one step.
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
    }
}

} // namespace furrow
