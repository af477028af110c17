/*
 * Downloads one https address into memory with curl, on the calling thread. fetchHttps first
 * checks the address, then gets the curl calls from curlLibrary and runs one easy handle to its
 * end. Meanwhile curl calls back into onData, which collects the body under the size limit, and
 * onProgress, which looks at the cancel flag; both reach the call's state through a Transfer on
 * fetchHttps's stack.
 */
#include "engine/web/WebFetch.h"

#include "engine/web/CurlLibrary.h"

#include <atomic>

namespace furrow {

namespace {

// Borrows what it points to, which holds because easyPerform blocks until the last callback is
// over.
struct Transfer {
    WebFetchResult* result;
    std::size_t maxBytes;
    const std::atomic<bool>* cancel;
    bool tooLarge = false;
};

std::size_t onData(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    std::size_t n = size * count;
    // The chunk that would cross the limit is dropped whole: with a limit of 1000, 900 bytes held
    // and 200 arriving, 1100 is too much and the body stays at 900.
    if (t.result->body.size() + n > t.maxBytes) {
        t.tooLarge = true;
        return 0; // stops the transfer
    }
    t.result->body.insert(t.result->body.end(), data, data + n);
    return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto& t = *static_cast<Transfer*>(user);
    // A non-zero answer makes curl abort with CURLE_ABORTED_BY_CALLBACK; a null flag means the
    // fetch cannot be cancelled.
    return t.cancel && t.cancel->load() ? 1 : 0;
}

} // namespace

bool isHttpsAddress(const std::string& url, std::string* why) {
    auto fail = [&](const char* reason) {
        if (why) {
            *why = reason;
        }
        return false;
    };
    const std::string scheme = "https://";
    if (url.size() > 2048) {
        return fail("the address is too long");
    }
    if (url.compare(0, scheme.size(), scheme) != 0) {
        return fail("only https addresses are fetched");
    }
    std::size_t hostEnd = url.find_first_of("/?#", scheme.size());
    // The host may carry a port. An '@' matters only in this part, so one in the path passes.
    std::string host =
        url.substr(scheme.size(), hostEnd == std::string::npos ? std::string::npos : hostEnd - scheme.size());
    if (host.empty() || host.find('@') != std::string::npos) {
        return fail("the address has no plain host");
    }
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7f || c == '"' || c == '\'' || c == '\\' || c == '`' || c == '<' ||
            c == '>') {
            return fail("the address holds spaces, quotes or control characters");
        }
    }
    return true;
}

WebFetchResult fetchHttps(const std::string& url, const WebFetchLimits& limits,
                          const std::atomic<bool>* cancel) {
    WebFetchResult result;
    std::string why;
    if (!isHttpsAddress(url, &why)) {
        result.error = why;
        return result;
    }
    const CurlLibrary* lib = curlLibrary(result.error);
    if (!lib) {
        return result;
    }
    CURL* curl = lib->easyInit();
    if (!curl) {
        result.error = "the web library could not start";
        return result;
    }
    Transfer transfer{&result, limits.maxBytes, cancel};
    char errorText[CURL_ERROR_SIZE] = {};
    lib->easySetopt(curl, CURLOPT_URL, url.c_str());
    lib->easySetopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    lib->easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    lib->easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    lib->easySetopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(limits.maxRedirects));
    lib->easySetopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.timeoutSeconds * 1000));
    lib->easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.timeoutSeconds * 1000));
    // Catches a size the server announces up front; onData covers a body whose length is not known
    // beforehand.
    lib->easySetopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    lib->easySetopt(curl, CURLOPT_NOSIGNAL, 1L); // threads: no signals for timeouts
    // Makes an HTTP status of 400 or above a failure instead of handing its error page over as the
    // body.
    lib->easySetopt(curl, CURLOPT_FAILONERROR, 1L);
    lib->easySetopt(curl, CURLOPT_WRITEFUNCTION, &onData);
    lib->easySetopt(curl, CURLOPT_WRITEDATA, &transfer);
    lib->easySetopt(curl, CURLOPT_XFERINFOFUNCTION, &onProgress);
    lib->easySetopt(curl, CURLOPT_XFERINFODATA, &transfer);
    // curl calls onProgress only with NOPROGRESS switched off.
    lib->easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
    lib->easySetopt(curl, CURLOPT_ERRORBUFFER, errorText);
    if (!limits.caFile.empty()) {
        lib->easySetopt(curl, CURLOPT_CAINFO, limits.caFile.c_str());
    }
    CURLcode code = lib->easyPerform(curl);
    lib->easyCleanup(curl);
    if (code == CURLE_OK) {
        result.ok = true;
        return result;
    }
    result.body.clear();
    // tooLarge is tested first because a stop from onData reaches us as a plain write error.
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        result.error = "larger than " + std::to_string(limits.maxBytes) + " bytes";
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        result.error = "no answer within " + std::to_string(limits.timeoutSeconds) + " s";
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
        result.error = "cancelled";
    } else if (code == CURLE_UNSUPPORTED_PROTOCOL) {
        result.error = "redirected away from https";
    } else {
        // errorText is our own buffer, so it can still be read after easyCleanup; when curl left
        // it empty, the code's general text steps in.
        result.error = errorText[0] ? errorText : lib->easyStrerror(code);
    }
    return result;
}

} // namespace furrow
