#pragma once

#include <string>

namespace furrow {

// A library opened at run time, for one that only some runs use: linking it would load it, and
// everything it needs, into every start. Null, and why, when it cannot be opened.
void* openLibrary(const char* file, std::string& why);
void* librarySymbol(void* library, const char* name);

// Sets `into` to the library's function `name`; false when it has none.
template <class F>
bool findCall(void* library, const char* name, F& into) {
    into = reinterpret_cast<F>(librarySymbol(library, name));
    return into != nullptr;
}

// A library's table of calls once opened, or why it could not be.
template <class Calls>
struct OpenedLibrary {
    Calls calls;
    std::string error; // empty when every call is there

    const Calls* get(std::string& why) const {
        if (!error.empty()) {
            why = error;
            return nullptr;
        }
        return &calls;
    }
};

} // namespace furrow
