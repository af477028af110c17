/*
 * Turns scene and template names into content paths, vets such names, and reads JSON through a
 * shared content reader. The path builders do no checking of their own, so a name from outside has
 * to pass its name check first.
 */
#include "engine/scene/ContentFiles.h"

#include "engine/core/JsonInput.h"

namespace furrow {

namespace fs = std::filesystem;

ContentFiles::ContentFiles(fs::path root) : reader_(std::make_shared<DirectoryReader>(std::move(root))) {}

std::string ContentFiles::scenePath(const std::string& name) {
    return "scenes/" + name + ".json";
}

std::string ContentFiles::templatePath(const std::string& name) {
    return "templates/" + name + ".json";
}

namespace {

// Backslash and colon are refused because Windows reads them as separator and drive mark. A '/'
// passes here, so callers must deal with it.
bool isPlainSegment(std::string_view s) {
    return !s.empty() && s != "." && s != ".." && s.find_first_of("\\:") == std::string_view::npos;
}

} // namespace

bool ContentFiles::isSceneName(std::string_view name) {
    return isPlainSegment(name) && name.find('/') == std::string_view::npos;
}

bool ContentFiles::isTemplateName(std::string_view name) {
    if (name.empty()) {
        return false;
    }
    std::size_t start = 0;
    while (true) {
        auto slash = name.find('/', start);
        // For "vehicles/tractor" the first pass checks "vehicles" (slash at 8), the second
        // "tractor" from 9. A trailing or doubled '/' yields an empty segment and fails.
        if (!isPlainSegment(name.substr(start, slash == std::string_view::npos ? slash : slash - start))) {
            return false;
        }
        if (slash == std::string_view::npos) {
            return true;
        }
        start = slash + 1;
    }
}

std::string ContentFiles::display(const fs::path& path) {
    return DirectoryReader::displayPath(path);
}

std::unique_ptr<nlohmann::json> ContentFiles::readJson(const std::string& path,
                                                       std::vector<std::string>& faults) const {
    std::string error;
    auto doc = readJsonInput(*reader_, path, error);
    if (!doc) {
        faults.push_back(reader_->display(path) + ": " + error);
        return nullptr;
    }
    return std::make_unique<nlohmann::json>(std::move(*doc));
}

} // namespace furrow
