#include "engine/scene/ContentFiles.h"

#include "engine/core/JsonInput.h"

namespace furrow {

namespace fs = std::filesystem;

fs::path ContentFiles::scenePath(const std::string& name) const {
    return root_ / "scenes" / (name + ".json");
}

fs::path ContentFiles::templatePath(const std::string& name) const {
    return root_ / "templates" / (name + ".json");
}

namespace {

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
    fs::path normal = path.lexically_normal();
    fs::path rel = normal.lexically_relative(fs::path(FURROW_SOURCE_DIR).lexically_normal());
    if (!rel.empty() && *rel.begin() != "..") {
        return rel.generic_string();
    }
    return normal.generic_string();
}

std::unique_ptr<nlohmann::json> ContentFiles::readJson(const fs::path& path,
                                                       std::vector<std::string>& faults) {
    std::string error;
    auto doc = readJsonInput(path, error);
    if (!doc) {
        faults.push_back(display(path) + ": " + error);
        return nullptr;
    }
    return std::make_unique<nlohmann::json>(std::move(*doc));
}

} // namespace furrow
