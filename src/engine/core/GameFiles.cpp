/*
 * Finds the game's data root from the running executable's own path, and falls back to the
 * compiled-in source directory when no content folder lies there or the path cannot be read.
 */
#include "engine/core/GameFiles.h"

#include <system_error>

namespace furrow {

namespace {

struct Located {
    std::filesystem::path root;
    bool installed = false;
};

Located locate() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        std::filesystem::path data = (exe.parent_path() / FURROW_DATA_FROM_BIN).lexically_normal();
        if (std::filesystem::is_directory(data / "content", ec)) {
            return {data, true};
        }
    }
    return {FURROW_SOURCE_DIR, false};
}

const Located& located() {
    // Looked up on the first call and kept, so both public functions answer from the same result.
    static const Located where = locate();
    return where;
}

} // namespace

const std::filesystem::path& gameFilesRoot() {
    return located().root;
}

bool runningInstalled() {
    return located().installed;
}

} // namespace furrow
