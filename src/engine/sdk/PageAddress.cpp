/*
 * Decides whether text is an acceptable page address by cutting it into scheme, host, port and
 * remainder and checking each against a list of accepted or refused characters. The first check
 * that fails puts its reason in `why` and ends the test. isAllowedPage runs this first and then
 * requires an exact match with a configured entry.
 */
#include "engine/sdk/PageAddress.h"

#include <algorithm>

namespace furrow {

namespace {

// With '@' not in the set, a user name before the host is refused.
bool hostChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

// Printable and free of what a shell or a quoted command line would act on. The query part may
// join its values with '&'.
bool addressChar(char c, bool inQuery) {
    auto u = static_cast<unsigned char>(c);
    // Refuses control characters, the space, DEL and bytes from 0x80 up, so non-ASCII text must
    // arrive percent-encoded.
    if (u <= 0x20 || u >= 0x7f) {
        return false;
    }
    static constexpr std::string_view refused = "\"'<>\\`;|$(){}[]!*^";
    return refused.find(c) == std::string_view::npos && (inQuery || c != '&');
}

bool validPort(std::string_view port) {
    // Five digits at most keep the sum below at 99999 or less, so it cannot overflow.
    if (port.empty() || port.size() > 5 ||
        !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    int value = 0;
    for (char c : port) {
        value = value * 10 + (c - '0');
    }
    return value >= 1 && value <= 65535;
}

bool fail(std::string* why, const char* text) {
    if (why) {
        *why = text;
    }
    return false;
}

} // namespace

bool isPageAddress(std::string_view a, std::string* why) {
    constexpr std::string_view scheme = "https://";
    if (a.substr(0, scheme.size()) != scheme) {
        return fail(why, "not an https address");
    }
    std::string_view rest = a.substr(scheme.size());
    // With none of these characters `end` is npos and the authority is the whole rest. For
    // "host:8443/x" the authority is "host:8443" and the host "host".
    std::size_t end = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, end);
    std::string_view host = authority.substr(0, authority.find(':'));
    if (host.empty() || !std::all_of(host.begin(), host.end(), hostChar) || host.front() == '.' ||
        host.front() == '-') {
        return fail(why, "no valid host name");
    }
    // The host is shorter only when a colon was found. "host:" leaves an empty port, which is
    // refused.
    if (host.size() < authority.size()) {
        if (!validPort(authority.substr(host.size() + 1))) {
            return fail(why, "no valid port (1 to 65535)");
        }
    }
    if (end != std::string_view::npos) {
        std::string_view path = rest.substr(end);
        bool inQuery = false;
        for (char c : path) {
            // Stays on once set: "/a&b" is refused, "/a?b&c" passes.
            inQuery = inQuery || c == '?' || c == '#';
            if (!addressChar(c, inQuery)) {
                return fail(why, "spaces, quotes, control or shell characters in the address");
            }
        }
    }
    return true;
}

bool isAllowedPage(std::string_view address, const std::vector<std::string>& allowed, std::string* why) {
    if (!isPageAddress(address, why)) {
        return false;
    }
    if (std::find(allowed.begin(), allowed.end(), address) == allowed.end()) {
        return fail(why, "not one of the configured pages");
    }
    return true;
}

} // namespace furrow
