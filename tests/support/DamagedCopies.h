#pragma once
// Ways a file kept on disk comes back damaged, for tests of what reads it: each a name and the
// bytes, made from a good copy.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace furrow::testsupport {

using Bytes = std::vector<std::uint8_t>;

inline std::vector<std::pair<std::string, Bytes>> damagedCopies(const Bytes& good) {
    Bytes flipped = good;
    flipped[flipped.size() / 2] ^= 0x5a;
    return {
        {"cut short", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2))},
        {"its last bytes missing", Bytes(good.begin(), good.end() - 4)},
        {"a byte in the middle changed", flipped},
        {"not such a file at all", Bytes{'n', 'o', 'p', 'e', 0, 0, 0, 0}},
        {"empty", Bytes{}},
    };
}

} // namespace furrow::testsupport
