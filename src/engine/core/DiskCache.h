#pragma once
// Generated assets kept on disk between runs, so a start pays for making them once. Each is one
// file named after the asset and the version of what made it; a new version is simply another
// file. What is read back is never trusted: the format it is decoded from must check itself, and
// a copy that fails is made again and written over. A folder that cannot be used leaves the
// cache empty and the game making everything afresh.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace furrow {

class DiskCache {
  public:
    DiskCache() = default; // no folder: nothing is kept
    explicit DiskCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    bool enabled() const { return !folder_.empty(); }
    const std::filesystem::path& folder() const { return folder_; }
    // The stored bytes, or none when there is no copy (or no folder).
    std::vector<std::uint8_t> read(const std::string& name, std::uint32_t version,
                                   const char* extension) const;
    // Keeps a copy, written aside and renamed, so a run that stops half way never leaves a torn one.
    void write(const std::string& name, std::uint32_t version, const char* extension,
               const std::vector<std::uint8_t>& bytes) const;
    std::filesystem::path file(const std::string& name, std::uint32_t version, const char* extension) const;

  private:
    std::filesystem::path folder_;
};

} // namespace furrow
