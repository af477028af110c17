#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace furrow {

// A page the game may hand to a browser: "https://" then a host name (letters, digits, dots,
// hyphens, an optional port), then an optional path without spaces, quotes or control
// characters. No user name, no other scheme. `why` says what is wrong.
bool isPageAddress(std::string_view address, std::string* why = nullptr);

// Whether `address` may be opened: a page address that is exactly one of `allowed`.
bool isAllowedPage(std::string_view address, const std::vector<std::string>& allowed,
                   std::string* why = nullptr);

} // namespace furrow
