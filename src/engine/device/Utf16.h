#pragma once
// Java strings are UTF-16. Converting through UTF-16 (not the JVM's modified UTF-8) keeps every
// character, those outside the basic plane included, and a stray byte becomes U+FFFD instead of
// text the JVM would refuse.

#include <string>
#include <string_view>

namespace furrow {

std::u16string utf8ToUtf16(std::string_view text);
// Unpaired surrogates become U+FFFD.
std::string utf16ToUtf8(std::u16string_view text);

} // namespace furrow
