#pragma once
// The video ad network offline. After initialisation it loads one video, which any placement can
// show; once shown (or after a load that did not fill) it loads the next one. A video watched to
// the end is Finished, one skipped is Skipped, a show without a ready video is Failed.

#include "engine/sdk/CallbackQueue.h"
#include "engine/sdk/LocalAdScreen.h"
#include "engine/sdk/LocalAdSettings.h"
#include "engine/sdk/LocalLoads.h"
#include "engine/sdk/VideoAdNetwork.h"

#include <memory>

namespace furrow {

class LocalVideoAdNetwork final : public VideoAdNetwork {
  public:
    LocalVideoAdNetwork(CallbackQueue& callbacks, LocalAdScreen& screen, LocalAdSettings settings);

    void initialize(const std::string& gameId, bool testMode) override;
    bool isInitialized() const override { return initialized_; }
    bool isReady(const std::string& placement = {}) const override;
    void show(const std::string& placement = {}, ResultHandler onResult = {}) override;
    void update(float realSeconds) override;

    const std::string& gameId() const { return gameId_; }
    bool testMode() const { return testMode_; }

  private:
    void loadNext(float delay);

    CallbackQueue& callbacks_;
    LocalAdScreen& screen_;
    LocalAdSettings settings_;
    LocalLoads loads_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0); // owner of this network's loads
    std::string gameId_;
    bool testMode_ = false;
    bool initialized_ = false;
    bool ready_ = false;
    bool loading_ = false;
};

} // namespace furrow
