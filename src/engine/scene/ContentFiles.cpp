#include "engine/scene/ContentFiles.h"

#include <fstream>
#include <sstream>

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

std::string lineAndColumn(const std::string& text, std::size_t byte) {
    // The parser counts the byte it stopped at from 1.
    std::size_t end = std::min(byte > 0 ? byte - 1 : 0, text.size());
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The library's message without its own prefix and position: "syntax error while parsing ...".
std::string parseDetail(const char* what) {
    std::string s(what);
    auto colon = s.find(": ");
    return colon == std::string::npos ? s : s.substr(colon + 2);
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
    const std::string shown = display(path);
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        faults.push_back(shown + ": missing file");
        return nullptr;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        faults.push_back(shown + ": cannot be read");
        return nullptr;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    try {
        return std::make_unique<nlohmann::json>(nlohmann::json::parse(text));
    } catch (const nlohmann::json::parse_error& e) {
        faults.push_back(shown + ": malformed JSON at " + lineAndColumn(text, e.byte) + ": " +
                         parseDetail(e.what()));
    } catch (const nlohmann::json::exception& e) {
        faults.push_back(shown + ": malformed JSON: " + parseDetail(e.what()));
    }
    return nullptr;
}

} // namespace furrow
