/*
 * Checks the overlay that draws toasts, full-screen ads and banners over the game and decides
 * which taps reach the game below. Each test puts something on the device or the ad screen, reads
 * its rectangles from layout(), then taps there or samples captured pixels. A full-screen button
 * under everything records whether a tap got through. Interface positions are in pixels from the
 * bottom left, while captured bitmaps are read from the top.
 */
#include "engine/render/RenderFixture.h"

#include "engine/device/DesktopDevice.h"
#include "engine/device/DesktopOverlay.h"
#include "engine/sdk/LocalAdScreen.h"
#include "engine/sdk/SdkServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace furrow;
using namespace furrow::test;

namespace {

// Dimmed or dark-panelled, whatever was behind.
bool dark(Color c) {
    // All three channels must be low, so a strongly coloured pixel does not pass as dark.
    return c.r < 0.25f && c.g < 0.25f && c.b < 0.25f;
}

// 640 x 360 (half the reference), the fixture scene, a full-screen game button under it all.
class DesktopOverlayTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        // A skip in the base SetUp only leaves that function, so without this return the lines
        // below would run with no usable device.
        if (IsSkipped()) {
            return;
        }
        device->resize(640, 360);
        buildFixture();
        SdkServices& sdk = SdkServices::install(*world);
        ads = &sdk.setAdScreen(std::make_unique<LocalAdScreen>());
        desktop = &static_cast<DesktopDevice&>(
            installDevice(*world, std::make_unique<DesktopDevice>(world->log(), std::vector<std::string>{})));
        overlay = &installDesktopOverlay(*world, *renderer);

        Object& canvas = scene->createObject("Canvas");
        canvas.addComponent<Canvas>();
        Object& under = scene->createObject("Under", &canvas);
        under.addComponent<RectTransform>()->fillParent();
        // Zero alpha keeps the button out of the captured pixels, while the image still gives the
        // binding a fillAmount to write.
        under.addComponent<Image>()->color = {1, 1, 1, 0};
        Binding b;
        // A click sets fillAmount to 0.5. It starts at 0, so any value above 0 means the game got
        // the click.
        ASSERT_EQ(resolveBindingTarget(&under, "setFillAmount", b), "");
        b.arg = 0.5f;
        under.addComponent<Button>()->onClick.push_back(b);
        game = under.getComponent<Image>();
        game->fillAmount = 0;
        renderer->capture(*world); // the interface screen takes the frame's size
    }
    void tap(Vec2 at) {
        EventSystem::of(*world).pointerDown(0, at);
        EventSystem::of(*world).pointerUp(0, at);
    }
    bool gameClicked() {
        // Reading also resets, so each call answers only for the taps since the last one.
        bool was = game->fillAmount > 0;
        game->fillAmount = 0;
        return was;
    }
    Color at(const Bitmap& img, Vec2 p) {
        // Flips y, as bitmap rows run from the top: in a 360 high image y = 356 is row 3 and y = 0
        // is row 359.
        return pixel(img, static_cast<int>(p.x), img.height - 1 - static_cast<int>(p.y));
    }

    // Plain pointers to objects that were handed over or created in SetUp; the fixture does not
    // own them.
    LocalAdScreen* ads = nullptr;
    DesktopDevice* desktop = nullptr;
    DesktopOverlay* overlay = nullptr;
    Image* game = nullptr;
};

} // namespace

TEST_F(DesktopOverlayTest, ToastShowsAtTheBottomCentreAndLetsThePointerThrough) {
    desktop->toast("Reward has been Added");
    auto l = overlay->layout();
    ASSERT_TRUE(l.toast);
    EXPECT_NEAR(l.toast->center().x, 320, 1);
    EXPECT_LT(l.toast->max.y, 100);
    Bitmap img = renderer->capture(*world);
    // Sampled 6 pixels in from the left edge, in the margin before the text, so the panel itself
    // is measured.
    EXPECT_TRUE(dark(at(img, {l.toast->min.x + 6, l.toast->center().y})));
    int white = 0;
    // Walks the toast's middle row, where the letters have to leave some near-white pixels.
    for (float x = l.toast->min.x; x < l.toast->max.x; ++x) {
        Color c = at(img, {x, l.toast->center().y});
        white += c.r > 0.8f && c.g > 0.8f && c.b > 0.8f ? 1 : 0;
    }
    EXPECT_GT(white, 10) << "the toast's text";
    tap(l.toast->center());
    EXPECT_TRUE(gameClicked());
}

TEST_F(DesktopOverlayTest, InterstitialCountsDownThenClosesByItsButtonAndBlocksTheGame) {
    std::vector<std::string> calls;
    FullScreenAd ad;
    ad.source = "interstitial-unit";
    ad.seconds = 2;
    ad.onClicked = [&] {
        calls.push_back("clicked");
    };
    ad.onClosed = [&](bool watched) {
        calls.push_back(watched ? "watched" : "closed");
    };
    ads->present(std::move(ad));
    world->frame(0.1f); // it comes up
    auto l = overlay->layout();
    ASSERT_TRUE(l.fullScreen);
    EXPECT_FALSE(l.close) << "no close button during the countdown";
    Bitmap img = renderer->capture(*world);
    EXPECT_TRUE(dark(at(img, {4, 356}))) << "the game is dimmed all over";

    tap({4, 4}); // outside the ad: taken, nothing happens
    tap(l.fullScreen->center());
    EXPECT_FALSE(gameClicked());
    // Two taps but one call: only the one inside the ad counts as a click, and the ad stays open
    // after it.
    EXPECT_EQ(calls, (std::vector<std::string>{"clicked"}));

    // Another 2.5 s takes the ad past its 2 second countdown. The layout is a snapshot, so it has
    // to be fetched again to see the close button.
    world->step(25, 0.1f);
    l = overlay->layout();
    ASSERT_TRUE(l.close);
    EventSystem::of(*world).pointerDown(0, l.close->center());
    EventSystem::of(*world).pointerUp(0, {4, 4}); // let go elsewhere: no close
    EXPECT_TRUE(ads->fullScreen());
    tap(l.close->center());
    EXPECT_EQ(calls, (std::vector<std::string>{"clicked", "closed"}));
    EXPECT_FALSE(ads->fullScreen());
    tap({320, 180});
    EXPECT_TRUE(gameClicked()) << "the game has the pointer back";
}

TEST_F(DesktopOverlayTest, VideoCanBeSkippedWithoutItsReward) {
    // Both start opposite to what is expected, so the test cannot pass unless onClosed runs and
    // passes false.
    bool watched = true, closed = false;
    FullScreenAd ad;
    ad.kind = FullScreenKind::Video;
    ad.seconds = 5;
    ad.onClosed = [&](bool w) {
        watched = w;
        closed = true;
    };
    ads->present(std::move(ad));
    world->frame(0.1f);
    auto l = overlay->layout();
    // Skip is offered after 0.1 s of a 5 s video, while close is still absent.
    ASSERT_TRUE(l.skip);
    EXPECT_FALSE(l.close);
    tap(l.skip->center());
    EXPECT_TRUE(closed);
    EXPECT_FALSE(watched);
}

TEST_F(DesktopOverlayTest, BannersAreStripsAtTheirPositionsAndTakeTheirClicks) {
    int clicks = 0;
    auto banner = std::make_shared<BannerSpot>();
    banner->position = AdPosition::Bottom;
    banner->loaded = true;
    banner->onClicked = [&] {
        ++clicks;
    };
    ads->addBanner(banner);
    auto l = overlay->layout();
    ASSERT_EQ(l.banners.size(), 1u);
    // Half of 320 x 50 is 160 x 25; centred on x = 320 it runs from 240 to 400.
    EXPECT_EQ(l.banners[0].rect, (UiRect{{240, 0}, {400, 25}})) << "320 x 50 at half scale, bottom centre";
    Bitmap img = renderer->capture(*world);
    Color strip = at(img, {250, 12});
    EXPECT_GT(strip.r, 0.8f);
    EXPECT_GT(strip.g, 0.8f);
    tap({250, 12});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(gameClicked());
    // Outside the strip the banner takes nothing, so the game gets this tap.
    tap({320, 180});
    EXPECT_TRUE(gameClicked());
}
