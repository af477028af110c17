// The web picture against a local https server: a good picture shows, every bad answer leaves
// the surface's own texture with one log line, and nothing crashes, hangs or touches another
// texture.

#include "game/scenery/Rendeingonline.h"
#include "engine/core/AssetCatalog.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderAssets.h"
#include "engine/web/WebFetch.h"
#include "engine/web/WebPictures.h"
#include "support/TempDir.h"
#include "support/TlsTestServer.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace furrowdale {
namespace {

// One https server and its directory serve the whole suite, while each test gets its own World and
// scene. A test calls billboard() to set up the two surfaces, then runUntilDone(), and then reads
// the textures and the log.
class WebPictureTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = new furrow::testsupport::TempDir("furrow-web");
        // The server is given the directory's path, so the directory is made first and deleted
        // last.
        server_ = new furrow::testsupport::TlsTestServer(dir_->path());
    }
    static void TearDownTestSuite() {
        delete server_;
        delete dir_;
    }
    void SetUp() override {
        w.log().setEcho(false);
        assets = &w.install<furrow::RenderAssets>(w.assets());
        furrow::WebFetchLimits limits;
        // Small limits keep the failing cases quick: an answer may take 1 s and hold at most 1 <<
        // 20 = 1048576 bytes.
        limits.timeoutSeconds = 1;
        limits.maxBytes = 1u << 20;
        // The test server's certificate is checked against its own authority file; without this
        // the https requests to it would be refused.
        limits.caFile = server_->caFile();
        w.install<furrow::WebPictures>(limits);
        scene = &w.startEmptyScene("web");
    }

    // A billboard fetching `path`, and a second surface for the bundled picture.
    Rendeingonline& billboard(const std::string& url) {
        furrow::Object& board = scene->createObject("Billboard");
        auto* r = board.addComponent<furrow::MeshRenderer>();
        // The board gets a material of its own named "wood", the name that shows later whether its
        // texture was left alone.
        r->ownMaterial().mainTexture.name = "wood";
        furrow::Object& cube = scene->createObject("Cube");
        cube_ = cube.addComponent<furrow::MeshRenderer>();
        // The cube starts on the shared library material, so a test can tell a change to the
        // cube's copy from a change to the library.
        cube_->setSharedMaterial("grass");
        auto* online = board.addComponent<Rendeingonline>();
        online->url = url;
        online->imageTA.name = "straw";
        online->Newwcube = cube_;
        return *online;
    }
    // Runs frames until the cube has taken its picture (the last step), or gives up after 5 s.
    bool runUntilDone() {
        // The limit is in real time because the fetch is too; the 1/60 s frames only move the
        // World's clock.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < until) {
            w.frame(1.0f / 60);
            // The cube takes "straw" after the fetch has ended, well or badly, so this one name
            // serves as the end signal for good and bad pictures alike.
            if (cube_->ownMaterial().mainTexture.name == "straw") {
                return true;
            }
            // Gives the fetch time to get on between frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    // Looks in the current `scene`, so a test that starts another scene must also update that
    // pointer.
    std::string boardTexture() {
        return scene->findPath("Billboard")
            ->getComponent<furrow::MeshRenderer>()
            ->ownMaterial()
            .mainTexture.name;
    }

    static furrow::testsupport::TempDir* dir_;
    static furrow::testsupport::TlsTestServer* server_;
    furrow::World w;
    furrow::RenderAssets* assets = nullptr;
    furrow::Scene* scene = nullptr;
    // Set by billboard(), which must run before runUntilDone() reads it.
    furrow::MeshRenderer* cube_ = nullptr;
};
furrow::testsupport::TempDir* WebPictureTest::dir_ = nullptr;
furrow::testsupport::TlsTestServer* WebPictureTest::server_ = nullptr;

TEST_F(WebPictureTest, AGoodPictureShowsOnTheSurfaceAndTheBundledOneOnTheCube) {
    // A copy of the pixels, taken before the fetch, to compare with afterwards.
    auto grassBefore = assets->texture("grass")->image.pixels;
    billboard(server_->url("/good.png"));
    ASSERT_TRUE(runUntilDone());
    std::string name = boardTexture();
    // The fetched picture is kept under a texture name of its own, which is then used to look up
    // its pixels.
    ASSERT_NE(name, "wood");
    const furrow::TextureData* shown = assets->texture(name);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->image.pixels, furrow::testsupport::TlsTestServer::goodPicture().pixels);
    EXPECT_EQ(assets->texture("grass")->image.pixels, grassBefore) << "no other texture changes";
    EXPECT_EQ(assets->material("grass")->mainTexture.name, "grass")
        << "the cube's own copy changed, not the library";
}

TEST_F(WebPictureTest, EveryBadAnswerKeepsTheSurfacesOwnTextureAndSaysWhyOnce) {
    struct Case {
        std::string url;
        std::string why;
    } cases[] = {
        {server_->url("/broken.png"), "not a picture"},  {server_->url("/wide.png"), "not a picture"},
        {server_->url("/huge.png"), "larger than"},      {server_->url("/to-http"), "https"},
        {"http://127.0.0.1/good.png", "only https"},     {server_->url("/missing.png"), "404"},
        {server_->url("/slow.png"), "no answer within"}, // last: the server is busy with it afterwards
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // A new scene for each address: the cube of the case before already shows "straw" and
        // would end the wait at once. billboard() then points cube_ at the new cube.
        scene = &w.startEmptyScene("web " + c.url);
        // Drops earlier lines, so that the count below belongs to this address alone.
        w.log().takeNew();
        billboard(c.url);
        auto started = std::chrono::steady_clock::now();
        ASSERT_TRUE(runUntilDone()) << "the last step still runs";
        // Tighter than the 5 s after which runUntilDone() gives up, and still well above the 1 s
        // allowed for an answer.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4)) << "no hang";
        EXPECT_EQ(boardTexture(), "wood");
        int lines = 0;
        for (const auto& line : w.log().takeNew()) {
            // Other parts may log too; only lines naming the component are counted, and the single
            // one must hold the expected reason.
            if (line.find("Rendeingonline") != std::string::npos) {
                ++lines;
                EXPECT_NE(line.find(c.why), std::string::npos) << line;
            }
        }
        EXPECT_EQ(lines, 1);
    }
}

TEST_F(WebPictureTest, WithoutWebAccessTheRunSaysSoAndTheCubeStillGetsItsPicture) {
    // The fixture's World has WebPictures installed, so this test builds a second one without it.
    furrow::World offline;
    offline.log().setEcho(false);
    offline.install<furrow::RenderAssets>(offline.assets());
    furrow::Scene& s = offline.startEmptyScene("offline");
    furrow::Object& cube = s.createObject("Cube");
    auto* r = cube.addComponent<furrow::MeshRenderer>();
    auto* online = s.createObject("Board").addComponent<Rendeingonline>();
    online->url = server_->url("/good.png");
    online->imageTA.name = "straw";
    online->Newwcube = r;
    // The server is shared and its count runs on from test to test, so only the difference tells
    // anything.
    int before = server_->requests();
    // Two frames are enough, as there is no answer to wait for.
    offline.frame(1.0f / 60);
    offline.frame(1.0f / 60);
    EXPECT_EQ(r->ownMaterial().mainTexture.name, "straw");
    EXPECT_EQ(server_->requests(), before) << "nothing was fetched";
}

TEST(WebAddresses, OnlyPlainHttpsAddressesAreFetched) {
    // A port, a path and a query are accepted after the host.
    for (const char* ok : {"https://www.example.com/a.png", "https://127.0.0.1:8443/x?y=1"}) {
        EXPECT_TRUE(furrow::isHttpsAddress(ok)) << ok;
    }
    // Refused in turn for: plain http, a file address, no host, a space, a user name before the
    // host, ftp, and a quotation mark in the path.
    for (const char* bad : {"http://www.example.com/a.png", "file:///etc/passwd", "https://", "https://a b/c",
                            "https://user@host/x", "ftp://host/x", "https://host/\"x"}) {
        EXPECT_FALSE(furrow::isHttpsAddress(bad)) << bad;
    }
}

} // namespace
} // namespace furrowdale
