#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace furrow {

// Where the scene and template files of one content folder live, how messages name them, and
// reading one of them with every way it can be broken turned into a message.
class ContentFiles {
  public:
    explicit ContentFiles(std::filesystem::path root) : root_(std::move(root)) {}

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path scenePath(const std::string& name) const;
    std::filesystem::path templatePath(const std::string& name) const;

    // Scene names are plain file names; template names may add folders ("vehicles/tractor").
    // Neither may climb out of the content folder.
    static bool isSceneName(std::string_view name);
    static bool isTemplateName(std::string_view name);

    // The path as messages show it: relative to the source tree when inside it, so messages read
    // "content/scenes/2.json" wherever the checkout is.
    static std::string display(const std::filesystem::path& path);

    // The parsed file, or nullptr with one message in `faults` (missing, unreadable, nested too
    // deep, malformed with line and column).
    static std::unique_ptr<nlohmann::json> readJson(const std::filesystem::path& path,
                                                    std::vector<std::string>& faults);

  private:
    std::filesystem::path root_;
};

} // namespace furrow
