/*
 * Reads whole content files into memory through SDL streams. A path is joined to the prefix and
 * handed to the opener; a null stream means the file is missing, while one that is too large or
 * ends short is unreadable. Every stream that opens is closed again before the call returns.
 */
#include "engine/scene/SdlStreamReader.h"

#include <SDL.h>

namespace furrow {

SdlStreamReader::SdlStreamReader(std::string prefix)
    : SdlStreamReader(std::move(prefix),
                      [](const std::string& path) { return SDL_RWFromFile(path.c_str(), "rb"); }) {}

SdlStreamReader::SdlStreamReader(std::string prefix, Opener opener)
    : prefix_(std::move(prefix)), opener_(std::move(opener)) {}

// Without a prefix the path is passed on as it is, since a leading slash would make it absolute.
std::string SdlStreamReader::full(std::string_view path) const {
    return prefix_.empty() ? std::string(path) : prefix_ + "/" + std::string(path);
}

namespace {

ContentReader::File unreadable(std::string why) {
    ContentReader::File f;
    f.status = ContentReader::Status::Unreadable;
    f.error = std::move(why);
    return f;
}

// Shifting by 20 turns bytes into megabytes, here 64.
const std::string kTooLarge = "larger than " + std::to_string(SdlStreamReader::kMaxFileBytes >> 20) + " MB";

} // namespace

ContentReader::File SdlStreamReader::read(std::string_view path) const {
    File f;
    SDL_RWops* stream = opener_(full(path));
    if (!stream) {
        f.status = Status::Missing;
        return f;
    }
    // Negative when the stream cannot tell its size.
    const Sint64 size = SDL_RWsize(stream);
    if (size > kMaxFileBytes) {
        SDL_RWclose(stream);
        return unreadable(kTooLarge);
    }
    // A stream that cannot tell its size is read to its end.
    f.bytes.reserve(size > 0 ? static_cast<std::size_t>(size) : 0);
    char chunk[16384];
    std::size_t got = 0;
    while ((got = SDL_RWread(stream, chunk, 1, sizeof chunk)) > 0) {
        f.bytes.append(chunk, got);
        // Checked again while reading, because an unknown size passes the first test.
        if (static_cast<long long>(f.bytes.size()) > kMaxFileBytes) {
            SDL_RWclose(stream);
            return unreadable(kTooLarge);
        }
    }
    SDL_RWclose(stream);
    // SDL_RWread gives 0 at the end and on an error alike, so a known size is compared to detect a
    // short read.
    if (size >= 0 && static_cast<Sint64>(f.bytes.size()) != size) {
        return unreadable("read " + std::to_string(f.bytes.size()) + " of " + std::to_string(size) +
                          " bytes");
    }
    f.status = Status::Ok;
    return f;
}

bool SdlStreamReader::exists(std::string_view path) const {
    SDL_RWops* stream = opener_(full(path));
    if (!stream) {
        return false;
    }
    SDL_RWclose(stream);
    return true;
}

std::string SdlStreamReader::display(std::string_view path) const {
    return full(path);
}

} // namespace furrow
