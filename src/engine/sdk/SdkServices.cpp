/*
 * Owns the services of a run and drives them from the World's input phase. Each frame the screen
 * and the services present are updated, and then the callbacks they posted are delivered.
 * installLocalSdk builds the offline set around one shared queue and screen.
 */
#include "engine/sdk/SdkServices.h"

#include "engine/core/World.h"
#include "engine/sdk/Config.h"
#include "engine/sdk/LocalAdNetwork.h"
#include "engine/sdk/LocalAdScreen.h"
#include "engine/sdk/LocalAnalytics.h"
#include "engine/sdk/LocalPushService.h"
#include "engine/sdk/LocalVideoAdNetwork.h"

namespace furrow {

SdkServices::SdkServices(World& world) : world_(world) {
    world_.addSystem(*this);
}

SdkServices::~SdkServices() {
    // Unregistered first, so the World no longer holds a system whose services are going away. The
    // World must outlive this object.
    world_.removeSystem(*this);
    // Services first, while the queue and the screen they hold on to still exist.
    push_.reset();
    analytics_.reset();
    videoAds_.reset();
    ads_.reset();
}

SdkServices& SdkServices::install(World& world) {
    return world.install<SdkServices>(world);
}

SdkServices* SdkServices::find(const World& world) {
    return world.find<SdkServices>();
}

// The offline video network keeps a reference to the screen, so replacing the screen while that
// network lives would leave the reference dangling.
LocalAdScreen& SdkServices::setAdScreen(std::unique_ptr<LocalAdScreen> screen) {
    adScreen_ = std::move(screen);
    return *adScreen_;
}

void SdkServices::input(World& world) {
    // Unscaled time keeps ad delays running at real speed when game time is slowed or paused.
    float dt = world.time().unscaledDeltaTime();
    if (adScreen_) {
        adScreen_->update(dt);
    }
    if (ads_) {
        ads_->update(dt);
    }
    if (videoAds_) {
        videoAds_->update(dt);
    }
    if (analytics_) {
        analytics_->update(dt);
    }
    if (push_) {
        push_->update(dt);
    }
    // Delivered after the updates, so what they posted need not wait for the next frame.
    callbacks_.deliver();
}

SdkServices& installLocalSdk(World& world, const std::filesystem::path& dataDir) {
    const LocalAdSettings& settings = Config::of(world).localAds;
    SdkServices& sdk = SdkServices::install(world);
    // The screen comes before both ad networks because their constructors take it.
    LocalAdScreen& screen = sdk.setAdScreen(std::make_unique<LocalAdScreen>());
    sdk.setAdNetwork(std::make_unique<LocalAdNetwork>(sdk.callbacks(), screen, settings));
    LocalAdSettings videoSettings = settings;
    videoSettings.seed = settings.seed + 1; // its own sequence of draws
    sdk.setVideoAdNetwork(std::make_unique<LocalVideoAdNetwork>(sdk.callbacks(), screen, videoSettings));
    sdk.setAnalytics(std::make_unique<LocalAnalytics>(dataDir, sdk.callbacks(), world.log()));
    sdk.setPush(std::make_unique<LocalPushService>(sdk.callbacks()));
    return sdk;
}

void logAnalyticsEvent(World& world, std::string_view name) {
    // Without installed services or analytics the event is silently dropped.
    if (auto* sdk = SdkServices::find(world); sdk && sdk->analytics()) {
        sdk->analytics()->logEvent(name);
    }
}

} // namespace furrow
