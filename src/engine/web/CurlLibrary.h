#pragma once

#include <curl/curl.h>
#include <string>

namespace furrow {

// The web library's calls we make. It is opened on the first fetch, not linked: it brings its TLS
// stack and some thirty libraries with it, a tenth of a start-up that most runs (headless ones,
// the tests, a play without the web billboard) pay for nothing.
struct CurlLibrary {
    CURL* (*easyInit)() = nullptr;
    CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easyPerform)(CURL*) = nullptr;
    void (*easyCleanup)(CURL*) = nullptr;
    const char* (*easyStrerror)(CURLcode) = nullptr;
};

// Opens and initialises the library once per process (thread-safe); null with the reason in `why`
// when it cannot be opened.
const CurlLibrary* curlLibrary(std::string& why);

} // namespace furrow
