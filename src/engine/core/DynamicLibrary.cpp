/*
 * Wraps the system's dynamic loader and turns its failure into a message.
 */
#include "engine/core/DynamicLibrary.h"

#include <dlfcn.h>

namespace furrow {

void* openLibrary(const char* file, std::string& why) {
    // RTLD_NOW resolves the library's undefined functions here, so a missing one fails the
    // opening, not a later call. RTLD_LOCAL keeps its names from libraries loaded afterwards.
    void* handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* error = dlerror();
        why = error ? error : std::string(file) + " could not be opened";
    }
    return handle;
}

void* librarySymbol(void* library, const char* name) {
    return dlsym(library, name);
}

} // namespace furrow
