/*
 * Creates graphics devices directly, checking that failure comes back as a null pointer with a
 * message, and that an offscreen device reads frames back at the size it was given.
 */
#include "engine/render/GraphicsDevice.h"

#include <gtest/gtest.h>

using namespace furrow;

TEST(GraphicsDevice, NoUsableDriverIsReportedNotFatal) {
    for (DisplayMode mode : {DisplayMode::Window, DisplayMode::Offscreen}) {
        DisplayOptions options;
        options.mode = mode;
        options.videoDriver = "no_such_driver";
        std::string error;
        auto device = GraphicsDevice::create(options, error);
        EXPECT_EQ(device, nullptr);
        EXPECT_NE(error.find("no display and no offscreen video driver"), std::string::npos) << error;
    }
}

TEST(GraphicsDevice, OffscreenFramesReadBackAtTheirSize) {
    DisplayOptions options;
    options.mode = DisplayMode::Offscreen;
    options.width = 64;
    options.height = 32;
    std::string error;
    auto device = GraphicsDevice::create(options, error);
    // A machine without a suitable context skips the test instead of failing it. GTEST_SKIP also
    // returns here, so the null device is not used below.
    if (!device) {
        GTEST_SKIP() << "no OpenGL ES 3 context can be made here: " << error;
    }
    EXPECT_TRUE(device->offscreen());
    EXPECT_NE(device->description().find("OpenGL ES 3"), std::string::npos) << device->description();
    Bitmap frame = device->readFrame();
    EXPECT_EQ(frame.width, 64);
    EXPECT_EQ(frame.height, 32);
    // The new size must show both in what the device reports and in the next frame read back.
    device->resize(48, 24);
    EXPECT_EQ(device->frameSize().width, 48);
    EXPECT_EQ(device->readFrame().height, 24);
    device->setFrameRateCap(30);
    EXPECT_EQ(device->frameRateCap(), 30);
    device->present();
    device->pumpEvents();
    EXPECT_FALSE(device->quitRequested());
}
