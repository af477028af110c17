#pragma once
// Fetching a file from the web, for the game's few outside pictures. Only https is spoken, also
// after a redirect; a fetch ends after a time limit and stops as soon as it is larger than its
// size limit, so nothing from outside can hang the game or fill its memory.

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace furrow {

struct WebFetchLimits {
    float timeoutSeconds = 10.0f;
    std::size_t maxBytes = 4u << 20;
    int maxRedirects = 3;
    // Extra certificates to trust (a test's own server); empty: the system's.
    std::string caFile;
};

struct WebFetchResult {
    bool ok = false;
    std::string error; // why not, for the log
    std::vector<std::uint8_t> body;
};

// True for an address this game may fetch: https, a host, nothing that could smuggle a command.
bool isHttpsAddress(const std::string& url, std::string* why = nullptr);

// Fetches the address and blocks until done, failed, timed out or `cancel` turns true (checked
// while the transfer runs). Safe to call from any thread.
WebFetchResult fetchHttps(const std::string& url, const WebFetchLimits& limits,
                          const std::atomic<bool>* cancel = nullptr);

} // namespace furrow
