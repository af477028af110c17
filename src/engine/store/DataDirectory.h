#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace furrow {

inline constexpr std::string_view kDataFolderName = "furrowdale";
inline constexpr std::string_view kPrefsFileName = "prefs.db";

// The parts of the environment that decide where the data folder is.
struct DataDirectoryEnv {
    std::string xdgDataHome; // $XDG_DATA_HOME, empty when unset
    std::string home;        // $HOME, or the account's home folder
    std::string prefPath;    // SDL's preference folder for the game, empty when it has none
};

// The user's data folder: the override (--data-dir) when given, else $XDG_DATA_HOME/furrowdale,
// else SDL's preference folder (on Android the app's internal storage; on a desktop the same
// folder the XDG rules give), else $HOME/.local/share/furrowdale. A relative XDG_DATA_HOME is
// ignored, as the XDG rules say. With nothing known at all it is a "furrowdale" folder in the
// working directory.
std::filesystem::path dataDirectory(std::string_view override, const DataDirectoryEnv& env);

// The same, read from this process's environment.
std::filesystem::path dataDirectory(std::string_view override = {});
DataDirectoryEnv currentDataDirectoryEnv();

inline std::filesystem::path prefsFile(const std::filesystem::path& dataDir) {
    return dataDir / kPrefsFileName;
}

} // namespace furrow
