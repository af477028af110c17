/*
 * Reads whole files from a root folder and words their paths for messages. read() tells a missing
 * file from one that exists but cannot be read, and full() builds the path that the reading, the
 * existence check and the message all use.
 */
#include "engine/core/ContentReader.h"

#include <fstream>
#include <sstream>

namespace furrow {

namespace fs = std::filesystem;

fs::path DirectoryReader::full(std::string_view path) const {
    return root_.empty() ? fs::path(path) : root_ / fs::path(path);
}

ContentReader::File DirectoryReader::read(std::string_view path) const {
    File f;
    const fs::path p = full(path);
    std::error_code ec;
    if (!fs::exists(p, ec)) {
        // The status is still Missing, its default.
        return f;
    }
    std::ifstream in(p, std::ios::binary);
    std::ostringstream buffer;
    if (fs::is_regular_file(p, ec) && in.is_open()) {
        buffer << in.rdbuf();
    }
    // The input stream is tested, not the buffer: copying an empty file sets the buffer's fail
    // bit, yet it should count as read, with no bytes.
    if (!fs::is_regular_file(p, ec) || !in.is_open() || in.bad()) {
        f.status = Status::Unreadable;
        f.error = "cannot be read"; // a folder, no permission
        return f;
    }
    f.status = Status::Ok;
    f.bytes = std::move(buffer).str();
    return f;
}

bool DirectoryReader::exists(std::string_view path) const {
    std::error_code ec;
    return fs::is_regular_file(full(path), ec);
}

std::string DirectoryReader::display(std::string_view path) const {
    return displayPath(full(path));
}

std::string DirectoryReader::displayPath(const fs::path& path) {
    fs::path normal = path.lexically_normal();
    fs::path rel = normal.lexically_relative(fs::path(FURROW_SOURCE_DIR).lexically_normal());
    // A leading ".." means the path lies outside the source tree, and an empty result means there
    // is no relative form; both show the normalised path instead.
    if (!rel.empty() && *rel.begin() != "..") {
        return rel.generic_string();
    }
    return normal.generic_string();
}

} // namespace furrow
