/*
 * Fills a table of curl function pointers, linked in on Android and looked up in a shared library
 * elsewhere, and starts curl once before handing the table out.
 */
#include "engine/web/CurlLibrary.h"

#include "engine/core/DynamicLibrary.h"

namespace furrow {

namespace {

using Opened = OpenedLibrary<CurlLibrary>;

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
Opened open() {
    Opened o;
    void* handle = openLibrary(FURROW_CURL_LIBRARY, o.error);
    if (!handle) {
        o.error = "the web library could not be opened: " + o.error;
        return o;
    }
    // Kept out of the table because it is called just once, here, and has to run before easyInit
    // is used.
    CURLcode (*globalInit)(long) = nullptr;
    CurlLibrary& c = o.calls;
    // The chain stops at the first name not found, so later pointers stay null.
    if (!findCall(handle, "curl_global_init", globalInit) ||
        !findCall(handle, "curl_easy_init", c.easyInit) ||
        !findCall(handle, "curl_easy_setopt", c.easySetopt) ||
        !findCall(handle, "curl_easy_perform", c.easyPerform) ||
        !findCall(handle, "curl_easy_cleanup", c.easyCleanup) ||
        !findCall(handle, "curl_easy_strerror", c.easyStrerror)) {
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
    // A static local is initialised once, even with several threads arriving together; a failed
    // open is remembered too and not tried again.
    static const Opened opened = open();
    return opened.get(why);
}

} // namespace furrow
