#pragma once
// JSON that comes from outside the program (scene files, templates, clips, the configuration,
// notification data, driver values). Everything that walks a parsed tree recurses, so nesting is
// refused beyond a fixed depth before the parser builds anything; numbers that do not fit and
// every other parse fault come back as one message instead of an exception.

#include "engine/core/ContentReader.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace furrow {

// Deep enough for any scene the game ships (objects nest up to 64 levels, two JSON levels each);
// shallow enough that a recursive walk stays far from the stack's end, sanitizers included.
inline constexpr int kMaxJsonDepth = 256;

// The parsed value, or nullopt with `error` set to a message without a file name, like
// "malformed JSON at line 3, column 7: ..." or "nested deeper than 256 levels at line 1, column 257".
std::optional<nlohmann::json> parseJsonInput(std::string_view text, std::string& error,
                                             int maxDepth = kMaxJsonDepth);

// The same for a file; `error` says "missing file", "cannot be read" (a folder, no permission)
// or what parseJsonInput says. The caller puts the file's name in front.
std::optional<nlohmann::json> readJsonInput(const std::filesystem::path& path, std::string& error,
                                            int maxDepth = kMaxJsonDepth);
// The same through a content reader (a folder, the app package's assets).
std::optional<nlohmann::json> readJsonInput(const ContentReader& reader, std::string_view path,
                                            std::string& error, int maxDepth = kMaxJsonDepth);

} // namespace furrow
