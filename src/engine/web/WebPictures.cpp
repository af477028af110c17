/*
 * Starts a thread per picture that fetches, decodes and then publishes the result through done,
 * while the destructor sets the shared cancel flag and joins them all.
 */
#include "engine/web/WebPictures.h"

namespace furrow {

WebPictures::WebPictures(WebFetchLimits limits, PngLimits caps) : limits_(std::move(limits)), caps_(caps) {}

WebPictures::~WebPictures() {
    cancel_ = true;
    // Joining under the lock cannot deadlock, as the workers never take mutex_.
    std::lock_guard lock(mutex_);
    for (auto& w : workers_) {
        w.join();
    }
}

std::shared_ptr<const WebPicture> WebPictures::fetch(const std::string& url) {
    auto picture = std::make_shared<WebPicture>();
    picture->url = url;
    std::lock_guard lock(mutex_);
    workers_.emplace_back([picture, limits = limits_, caps = caps_, cancel = &cancel_] {
        WebFetchResult got = fetchHttps(picture->url, limits, cancel);
        if (got.ok) {
            std::string why;
            picture->image = decodePng(got.body, why, caps);
            picture->ok = !picture->image.empty();
            picture->error = picture->ok ? "" : "not a picture we can show: " + why;
        } else {
            picture->error = got.error;
        }
        // Must come last: the release makes the fields written above visible to a reader that
        // loads done with acquire.
        picture->done.store(true, std::memory_order_release);
    });
    return picture;
}

} // namespace furrow
