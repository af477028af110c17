#pragma once
// Where the game's own read-only files are: the content folder (scenes, templates, clips, the
// configuration) and, once installed, its font. An installed game keeps them in its data folder
// beside the binary (<prefix>/share/furrowdale, found from the running executable, so a moved
// install still works) and never looks at the source tree; a binary in its build tree uses the
// source tree it was built from.

#include <filesystem>

namespace furrow {

// The folder holding content/ (and fonts/ when installed).
const std::filesystem::path& gameFilesRoot();
// True when gameFilesRoot() is an install's data folder.
bool runningInstalled();
inline std::filesystem::path gameContentDir() {
    return gameFilesRoot() / "content";
}

} // namespace furrow
