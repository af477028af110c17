#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace furrow {

struct SetAsideResult {
    std::filesystem::path moved; // the new name of the main file; empty on failure
    std::string error;           // why it could not be moved
};

// Moves a damaged database file and its -wal and -shm companions to "<name>.damaged-<UTC time>"
// beside it, so that a fresh file can take its place and the old one stays for inspection.
// The journal goes first: a stale journal left behind would be replayed into the fresh file.
SetAsideResult setAsideDamaged(const std::filesystem::path& file, std::chrono::system_clock::time_point now);

} // namespace furrow
