/*
 * Turns text or a file into a JSON tree, with parse and read failures handed back as nullopt plus
 * a message. The path overload wraps a DirectoryReader and calls the reader overload, which passes
 * the bytes it got to parseJsonInput. There a flat scan of the brackets comes first, so the
 * library's parser only meets text within the depth limit.
 */
#include "engine/core/JsonInput.h"

#include <fstream>
#include <sstream>

namespace furrow {

namespace {

std::string lineAndColumn(std::string_view text, std::size_t end) {
    end = std::min(end, text.size());
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Where nesting first passes the limit, or npos. Brackets inside strings do not count; the
// parser reports whatever else is wrong with the text.
std::size_t tooDeepAt(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so that \" does not end the string.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 2, "[[[" stops at offset 2, the first bracket too many.
            if (++depth > maxDepth) {
                return i;
            }
        } else if (c == ']' || c == '}') {
            // A stray closer may take the count below zero; the parser fails at that closer, so
            // what follows it no longer matters.
            --depth;
        }
    }
    return std::string_view::npos;
}

// The library's message without its own prefix and position: "syntax error while parsing ...",
// "number overflow parsing '1e999'".
std::string parseDetail(const char* what) {
    std::string s(what);
    if (auto id = s.find("] "); !s.empty() && s[0] == '[' && id != std::string::npos) {
        s.erase(0, id + 2);
    }
    // Only parse errors carry a position to cut; a number overflow keeps its whole text.
    if (s.rfind("parse error", 0) == 0) {
        if (auto colon = s.find(": "); colon != std::string::npos) {
            s.erase(0, colon + 2);
        }
    }
    return s;
}

} // namespace

// The error string is written only on failure and not cleared on success, so callers must test the
// optional.
std::optional<nlohmann::json> parseJsonInput(std::string_view text, std::string& error, int maxDepth) {
    if (std::size_t at = tooDeepAt(text, maxDepth); at != std::string_view::npos) {
        error = "nested deeper than " + std::to_string(maxDepth) + " levels at " + lineAndColumn(text, at);
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // The parser counts the byte it stopped at from 1.
        error = "malformed JSON at " + lineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0) + ": " +
                parseDetail(e.what());
    } catch (const nlohmann::json::exception& e) {
        // Number overflow lands here: it is an out_of_range exception with no byte offset, so the
        // message gives no position.
        error = "malformed JSON: " + parseDetail(e.what());
    }
    return std::nullopt;
}

std::optional<nlohmann::json> readJsonInput(const std::filesystem::path& path, std::string& error,
                                            int maxDepth) {
    return readJsonInput(DirectoryReader(), path.string(), error, maxDepth);
}

std::optional<nlohmann::json> readJsonInput(const ContentReader& reader, std::string_view path,
                                            std::string& error, int maxDepth) {
    ContentReader::File file = reader.read(path);
    if (file.status == ContentReader::Status::Missing) {
        error = "missing file";
        return std::nullopt;
    }
    if (file.status == ContentReader::Status::Unreadable) {
        // The reader's own reason wins over the general one.
        error = file.error.empty() ? "cannot be read" : file.error;
        return std::nullopt;
    }
    return parseJsonInput(file.bytes, error, maxDepth);
}

} // namespace furrow
