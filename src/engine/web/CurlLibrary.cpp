#include "engine/web/CurlLibrary.h"

#ifndef __ANDROID__
#include <dlfcn.h>
#endif

namespace furrow {

namespace {

struct Opened {
    CurlLibrary calls;
    std::string error; // empty when the calls are there
};

#ifdef __ANDROID__
// The phone's build links the library into the game.
Opened open() {
    Opened o;
    o.calls = {&curl_easy_init, &curl_easy_setopt, &curl_easy_perform, &curl_easy_cleanup,
               &curl_easy_strerror};
    curl_global_init(CURL_GLOBAL_DEFAULT);
    return o;
}
#else
template <class F>
bool take(void* handle, const char* name, F& into) {
    into = reinterpret_cast<F>(dlsym(handle, name));
    return into != nullptr;
}

Opened open() {
    Opened o;
    void* handle = dlopen(FURROW_CURL_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        o.error = std::string("the web library could not be opened: ") + (why ? why : FURROW_CURL_LIBRARY);
        return o;
    }
    CURLcode (*globalInit)(long) = nullptr;
    CurlLibrary& c = o.calls;
    if (!take(handle, "curl_global_init", globalInit) || !take(handle, "curl_easy_init", c.easyInit) ||
        !take(handle, "curl_easy_setopt", c.easySetopt) ||
        !take(handle, "curl_easy_perform", c.easyPerform) ||
        !take(handle, "curl_easy_cleanup", c.easyCleanup) ||
        !take(handle, "curl_easy_strerror", c.easyStrerror)) {
        o.error = std::string("the web library ") + FURROW_CURL_LIBRARY + " lacks a call we make";
        return o; // kept open: the process may still be using what it loaded
    }
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        o.error = "the web library could not start";
    }
    return o;
}
#endif

} // namespace

const CurlLibrary* curlLibrary(std::string& why) {
    static const Opened opened = open();
    if (!opened.error.empty()) {
        why = opened.error;
        return nullptr;
    }
    return &opened.calls;
}

} // namespace furrow
