#pragma once
// The ad networks, analytics and push of one run, installed in the World. Once a frame, in the
// input phase, it advances the services on real time and delivers every callback they posted,
// so network events reach game code on the main thread only.

#include "engine/core/WorldSystem.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/CallbackQueue.h"
#include "engine/sdk/PushService.h"
#include "engine/sdk/VideoAdNetwork.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace furrow {

class LocalAdScreen;
class World;

class SdkServices final : public WorldSystem {
  public:
    explicit SdkServices(World& world);
    ~SdkServices() override;
    SdkServices(const SdkServices&) = delete;
    SdkServices& operator=(const SdkServices&) = delete;

    static SdkServices& install(World& world);
    static SdkServices* find(const World& world);

    CallbackQueue& callbacks() { return callbacks_; }

    template <class T>
    T& setAdNetwork(std::unique_ptr<T> n) {
        return keep(ads_, std::move(n));
    }
    template <class T>
    T& setVideoAdNetwork(std::unique_ptr<T> n) {
        return keep(videoAds_, std::move(n));
    }
    template <class T>
    T& setAnalytics(std::unique_ptr<T> a) {
        return keep(analytics_, std::move(a));
    }
    template <class T>
    T& setPush(std::unique_ptr<T> p) {
        return keep(push_, std::move(p));
    }
    LocalAdScreen& setAdScreen(std::unique_ptr<LocalAdScreen> screen);

    // Empty until set.
    AdNetwork* ads() const { return ads_.get(); }
    VideoAdNetwork* videoAds() const { return videoAds_.get(); }
    Analytics* analytics() const { return analytics_.get(); }
    PushService* push() const { return push_.get(); }
    // What the offline networks show; empty with other networks.
    LocalAdScreen* adScreen() const { return adScreen_.get(); }

    void input(World& world) override;

  private:
    // Takes the service and hands back the caller's own type.
    template <class Slot, class T>
    static T& keep(std::unique_ptr<Slot>& slot, std::unique_ptr<T> service) {
        T& ref = *service;
        slot = std::move(service);
        return ref;
    }

    World& world_;
    // Declared first so that it goes last: the services post into it until they are gone.
    CallbackQueue callbacks_;
    std::unique_ptr<LocalAdScreen> adScreen_;
    std::unique_ptr<AdNetwork> ads_;
    std::unique_ptr<VideoAdNetwork> videoAds_;
    std::unique_ptr<Analytics> analytics_;
    std::unique_ptr<PushService> push_;
};

// Installs the offline services built from the world's Config; analytics writes into `dataDir`.
SdkServices& installLocalSdk(World& world, const std::filesystem::path& dataDir);

// Logs an analytics event by name when analytics is installed.
void logAnalyticsEvent(World& world, std::string_view name);

} // namespace furrow
