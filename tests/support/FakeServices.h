#pragma once
// The outside services a game test scripts: ad networks, analytics and a device that records its
// calls, with page addresses of a test configuration.

#include "engine/core/World.h"
#include "engine/device/RecordingDevice.h"
#include "engine/sdk/Config.h"
#include "engine/sdk/FakeAdNetwork.h"
#include "engine/sdk/FakeAnalytics.h"
#include "engine/sdk/FakeVideoAdNetwork.h"
#include "engine/sdk/SdkServices.h"

#include <memory>

namespace furrow::testsupport {

struct FakeServices {
    FakeAdNetwork* ads = nullptr;
    FakeVideoAdNetwork* video = nullptr;
    FakeAnalytics* analytics = nullptr;
    RecordingDevice* device = nullptr;
};

// Installs the configuration (store, developer and privacy pages), the fakes and the device.
inline FakeServices installFakeServices(World& w) {
    Config c;
    c.pages = {"https://store.example.com/apps/furrowdale", "https://store.example.com/dev",
               "https://www.example.com/privacy"};
    w.install<Config>(c);
    FakeServices f;
    auto& sdk = SdkServices::install(w);
    f.ads = &sdk.setAdNetwork(std::make_unique<FakeAdNetwork>(sdk.callbacks()));
    f.video = &sdk.setVideoAdNetwork(std::make_unique<FakeVideoAdNetwork>(sdk.callbacks()));
    f.analytics = &sdk.setAnalytics(std::make_unique<FakeAnalytics>(sdk.callbacks()));
    f.device = static_cast<RecordingDevice*>(
        &installDevice(w, std::make_unique<RecordingDevice>(c.pageAddresses())));
    return f;
}

} // namespace furrow::testsupport
