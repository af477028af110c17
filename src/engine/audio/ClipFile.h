#pragma once
// A clip's samples as bytes for the disk cache: exactly the floats that were made, so a copy read
// back plays sample for sample the same. The bytes carry their own length and a CRC-32, and a
// copy that is cut short, damaged or of another clip reads as nothing.

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace furrow {

std::vector<std::uint8_t> encodeClip(const AudioClip& clip);
// The clip named `name`, or nullopt when the bytes are not a whole, undamaged clip file.
std::optional<AudioClip> decodeClip(std::span<const std::uint8_t> bytes, const std::string& name);

} // namespace furrow
