/*
 * Picks the data folder from an ordered list of candidates. The choice works only on the values in
 * DataDirectoryEnv, while currentDataDirectoryEnv gathers them from the process, SDL and the
 * account database, so the order can be exercised with made-up environments.
 */
#include "engine/store/DataDirectory.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace furrow {

std::filesystem::path dataDirectory(std::string_view override, const DataDirectoryEnv& env) {
    if (!override.empty()) {
        return std::filesystem::path(override);
    }
    std::filesystem::path xdg(env.xdgDataHome);
    if (!env.xdgDataHome.empty() && xdg.is_absolute()) {
        return xdg / kDataFolderName;
    }
    if (!env.prefPath.empty()) {
        return std::filesystem::path(env.prefPath);
    }
    if (!env.home.empty()) {
        return std::filesystem::path(env.home) / ".local" / "share" / kDataFolderName;
    }
    return std::filesystem::path(kDataFolderName);
}

DataDirectoryEnv currentDataDirectoryEnv() {
    DataDirectoryEnv env;
    if (const char* xdg = std::getenv("XDG_DATA_HOME")) {
        env.xdgDataHome = xdg;
    }
    // SDL_GetPrefPath creates the folder it returns, so it is asked only when XDG_DATA_HOME is
    // unset or relative.
    if (!std::filesystem::path(env.xdgDataHome).is_absolute()) {
        if (char* pref = SDL_GetPrefPath("", std::string(kDataFolderName).c_str())) {
            env.prefPath = pref;
            SDL_free(pref);
            // SDL ends the path with a separator. It is trimmed, but a lone "/" stays.
            while (env.prefPath.size() > 1 && env.prefPath.back() == '/') {
                env.prefPath.pop_back();
            }
        }
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        env.home = home;
        return env;
    }
    // No HOME (a service or a stripped environment): the account database still knows it.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it has no fixed limit, hence the fallback size.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A missing account entry also returns 0 but leaves `found` null. pw_dir points into `buffer`,
    // so it is copied before returning.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir) {
        env.home = found->pw_dir;
    }
    return env;
}

std::filesystem::path dataDirectory(std::string_view override) {
    return dataDirectory(override, currentDataDirectoryEnv());
}

} // namespace furrow
