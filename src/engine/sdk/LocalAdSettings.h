#pragma once

#include <cstdint>
#include <string>

namespace furrow {

// How the offline ad networks behave. All times are real seconds.
struct LocalAdSettings {
    // Off: every load fails and no video is ever ready (for a quiet game).
    bool enabled = true;
    float loadDelaySeconds = 1.0f;
    // Share of loads that fill, 0 to 1.
    float fillRate = 1.0f;
    // How long the video network waits before it tries again after a load that did not fill.
    float retrySeconds = 30.0f;
    // Countdown before an interstitial can be closed.
    float interstitialSeconds = 5.0f;
    // Length of a video; one watched to the end pays its reward.
    float videoSeconds = 15.0f;
    double rewardAmount = 1.0;
    std::string rewardType = "coins";
    // Seeds the fill draws, so a run repeats exactly.
    std::uint32_t seed = 1;
};

} // namespace furrow
