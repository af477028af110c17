#pragma once
// Content through SDL's file streams. On Android SDL_RWFromFile opens a relative path in the app
// package's assets, so the content folder packed as assets/content reads as it does on the
// desktop. Tests and tools hand in their own opener (an in-memory archive).

#include "engine/core/ContentReader.h"

#include <functional>
#include <string>

struct SDL_RWops;

namespace furrow {

class SdlStreamReader final : public ContentReader {
  public:
    // A stream for the path, or nullptr when there is none. The reader closes it.
    using Opener = std::function<SDL_RWops*(const std::string& path)>;

    // Paths below `prefix` ("content"), opened with SDL_RWFromFile.
    explicit SdlStreamReader(std::string prefix);
    SdlStreamReader(std::string prefix, Opener opener);

    File read(std::string_view path) const override;
    bool exists(std::string_view path) const override;
    std::string display(std::string_view path) const override;

    // Files larger than this are refused rather than read.
    static constexpr long long kMaxFileBytes = 64ll << 20;

  private:
    std::string full(std::string_view path) const;
    std::string prefix_;
    Opener opener_;
};

} // namespace furrow
