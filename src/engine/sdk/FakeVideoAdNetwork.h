#pragma once
// A video ad network for tests: `ready` is whatever the test sets, every show is recorded, and
// the test reports each show's result when it likes (delivered in the next frame).

#include "engine/sdk/CallbackQueue.h"
#include "engine/sdk/VideoAdNetwork.h"

#include <string>
#include <vector>

namespace furrow {

class FakeVideoAdNetwork final : public VideoAdNetwork {
  public:
    struct Shown {
        std::string placement;
        ResultHandler onResult;
    };

    explicit FakeVideoAdNetwork(CallbackQueue& callbacks) : callbacks_(callbacks) {}

    void initialize(const std::string& id, bool test) override;
    bool isInitialized() const override { return initialized; }
    bool isReady(const std::string& placement = {}) const override;
    void show(const std::string& placement = {}, ResultHandler onResult = {}) override;

    // Ends the latest show with this result; false when nothing was shown or it had no handler.
    bool reportResult(ShowResult result);

    bool ready = false;
    bool initialized = false;
    std::string gameId;
    bool testMode = true;
    int initializations = 0;
    std::vector<Shown> shown;
    mutable std::vector<std::string> readyQueries; // the placement asked about, "" for the default one

  private:
    CallbackQueue& callbacks_;
};

} // namespace furrow
