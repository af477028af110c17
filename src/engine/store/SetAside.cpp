/*
 * Renames a database file and its companions to a shared new name stamped with the UTC time. A
 * free name is found first, then the companions move and the main file follows, with the first
 * failed rename ending the work.
 */
#include "engine/store/SetAside.h"

#include <ctime>

namespace furrow {

namespace {

std::string utcStamp(std::chrono::system_clock::time_point now) {
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

std::filesystem::path withSuffix(const std::filesystem::path& file, const std::string& suffix) {
    std::filesystem::path out = file;
    // Appends to the file name itself, as "prefs.db" to "prefs.db-wal"; the / operator would add a
    // path component.
    out += suffix;
    return out;
}

// Renames from to to when from exists; false with error set when it exists and cannot move.
bool moveIfPresent(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::exists(from, ec)) {
        return true;
    }
    std::filesystem::rename(from, to, ec);
    if (ec) {
        error = "cannot rename " + from.string() + ": " + ec.message();
        return false;
    }
    return true;
}

} // namespace

SetAsideResult setAsideDamaged(const std::filesystem::path& file, std::chrono::system_clock::time_point now) {
    // Two damaged files within one second keep both: the second gets a counter.
    std::string base = ".damaged-" + utcStamp(now);
    std::filesystem::path target = withSuffix(file, base);
    std::error_code ec;
    for (int n = 2;
         std::filesystem::exists(target, ec) || std::filesystem::exists(withSuffix(target, "-wal"), ec);
         ++n) {
        target = withSuffix(file, base + "-" + std::to_string(n));
    }

    SetAsideResult result;
    for (const char* companion : {"-wal", "-shm"}) {
        // A failure here leaves the main file under its old name, though a companion may already
        // have moved.
        if (!moveIfPresent(withSuffix(file, companion), withSuffix(target, companion), result.error)) {
            return result;
        }
    }
    if (!moveIfPresent(file, target, result.error)) {
        return result;
    }
    // Set only after each rename has succeeded, so a non-empty `moved` means the old name is free.
    result.moved = target;
    return result;
}

} // namespace furrow
