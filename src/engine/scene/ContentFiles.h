#pragma once

#include "engine/core/ContentReader.h"

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace furrow {

// Where the scene and template files of the content live, how messages name them, and reading
// one of them, through the content reader, with every way it can be broken turned into a message.
class ContentFiles {
  public:
    // A content folder.
    explicit ContentFiles(std::filesystem::path root);
    explicit ContentFiles(std::shared_ptr<const ContentReader> reader) : reader_(std::move(reader)) {}

    const ContentReader& reader() const { return *reader_; }
    // Relative to the content root.
    static std::string scenePath(const std::string& name);
    static std::string templatePath(const std::string& name);
    bool exists(const std::string& path) const { return reader_->exists(path); }
    std::string shown(const std::string& path) const { return reader_->display(path); }

    // Scene names are plain file names; template names may add folders ("vehicles/tractor").
    // Neither may climb out of the content folder.
    static bool isSceneName(std::string_view name);
    static bool isTemplateName(std::string_view name);

    // The path as messages show it: relative to the source tree when inside it, so messages read
    // "content/scenes/2.json" wherever the checkout is.
    static std::string display(const std::filesystem::path& path);

    // The parsed file, or nullptr with one message in `faults` (missing, unreadable, nested too
    // deep, malformed with line and column).
    std::unique_ptr<nlohmann::json> readJson(const std::string& path, std::vector<std::string>& faults) const;

  private:
    std::shared_ptr<const ContentReader> reader_;
};

} // namespace furrow
