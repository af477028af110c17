#pragma once
// Pictures from the web for the game's surfaces: each fetch runs on a worker thread of its own
// (https only, within the fetch limits) and is decoded there under the picture caps; the main
// thread looks at the result once `done` says so. Dropping the service cancels and waits for
// the fetches still running.

#include "engine/render/Bitmap.h"
#include "engine/render/Png.h"
#include "engine/web/WebFetch.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace furrow {

struct WebPicture {
    std::string url;
    std::atomic<bool> done{false};
    // Read only once `done` is true.
    bool ok = false;
    std::string error;
    Bitmap image;
};

class WebPictures {
  public:
    explicit WebPictures(WebFetchLimits limits = {}, PngLimits caps = {2048, 2048, 4u << 20});
    ~WebPictures();
    WebPictures(const WebPictures&) = delete;
    WebPictures& operator=(const WebPictures&) = delete;

    std::shared_ptr<const WebPicture> fetch(const std::string& url);
    // A texture name no other fetched picture has had.
    std::string nextTextureName() { return "web/" + std::to_string(++named_); }
    const WebFetchLimits& limits() const { return limits_; }

  private:
    WebFetchLimits limits_;
    PngLimits caps_;
    std::atomic<bool> cancel_{false};
    std::mutex mutex_;
    std::vector<std::thread> workers_;
    int named_ = 0;
};

} // namespace furrow
