#pragma once
// The start-up scene's controller: banners shortly after it starts, an interstitial a little
// later, and the main menu once the splash has had its time.

#include "engine/core/Behaviour.h"

namespace furrowdale {

class SceneLoad : public furrow::Behaviour {
  public:
    static constexpr float kBannerDelay = 0.3f;
    static constexpr float kInterstitialDelay = 4.0f;
    static constexpr float kMenuDelay = 13.5f;

    void DelayBanner();
    void ShowInterstailAd();
    void SceneDelay();

  protected:
    void start() override;
};

} // namespace furrowdale
