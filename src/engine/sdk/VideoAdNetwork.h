#pragma once
// The secondary ad network: full-screen video ads shown by placement, each ending with a result.

#include <functional>
#include <string>

namespace furrow {

enum class ShowResult { Failed, Skipped, Finished };
const char* showResultName(ShowResult result);

class VideoAdNetwork {
  public:
    using ResultHandler = std::function<void(ShowResult)>;

    virtual ~VideoAdNetwork() = default;
    virtual void initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool isInitialized() const = 0;
    // Whether a video can be shown now; an empty placement means the network's default one.
    virtual bool isReady(const std::string& placement = {}) const = 0;
    // Shows a placement (empty: the default one). The handler, when given, gets the result on the
    // main thread; a placement that is not ready ends at once as Failed.
    virtual void show(const std::string& placement = {}, ResultHandler onResult = {}) = 0;
    // Once a frame on the main thread, with the real (unscaled) frame time.
    virtual void update(float /*realSeconds*/) {}
};

} // namespace furrow
