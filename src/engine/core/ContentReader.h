#pragma once
// Where the game's shipped files come from: a folder on the desktop, the app package's assets on
// Android (see SdlStreamReader). Paths are relative to the content root and use '/'
// ("scenes/2.json"); callers check names before they build a path. Reading is thread-safe:
// background scene loads read through the same reader.

#include <filesystem>
#include <string>
#include <string_view>

namespace furrow {

class ContentReader {
  public:
    enum class Status { Ok, Missing, Unreadable };
    struct File {
        Status status = Status::Missing;
        std::string bytes;
        std::string error; // why it could not be read
    };

    virtual ~ContentReader() = default;
    virtual File read(std::string_view path) const = 0;
    virtual bool exists(std::string_view path) const = 0;
    // How messages name the file.
    virtual std::string display(std::string_view path) const = 0;
};

// Files in a folder. An empty root takes paths as they are (relative to the working directory,
// or absolute).
class DirectoryReader final : public ContentReader {
  public:
    explicit DirectoryReader(std::filesystem::path root = {}) : root_(std::move(root)) {}
    const std::filesystem::path& root() const { return root_; }

    File read(std::string_view path) const override;
    bool exists(std::string_view path) const override;
    // Relative to the source tree when inside it, so messages read "content/scenes/2.json"
    // wherever the checkout is.
    std::string display(std::string_view path) const override;

    static std::string displayPath(const std::filesystem::path& path);

  private:
    std::filesystem::path full(std::string_view path) const;
    std::filesystem::path root_;
};

} // namespace furrow
