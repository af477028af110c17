// The ambient behaviours and the small interface helpers, on scenes built in code.

#include "engine/anim/Animation.h"
#include "engine/anim/Motion.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/PathMover.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/scenery/ButtonListnerCheck.h"
#include "game/scenery/RandomAnimation.h"
#include "game/scenery/RotationAllAxis.h"
#include "game/scenery/checkitcontrr.h"
#include "game/scenery/cloud_behav.h"
#include "game/scenery/cloud_self.h"
#include "game/scenery/forcameraconterol.h"
#include "game/scenery/rotatearround.h"
#include "game/scenery/scrollall.h"

#include <gtest/gtest.h>
#include <memory>

namespace furrowdale {
namespace {

// Sixty steps a second. The cloud and orbit bounds below are computed from this value, so another
// step moves those bounds too.
constexpr float kFrame = 1.0f / 60.0f;

// Motion support is installed before the scene starts, so it is there when the first component
// gets its first frame. The world owns the scene; the pointer is good only as long as this object
// lives.
struct SceneryWorld {
    SceneryWorld() {
        w.log().setEcho(false);
        furrow::installMotion(w);
        scene = &w.startEmptyScene("scenery");
    }
    // Runs whole frames until the summed time reaches the given seconds. The sum is a float, so a
    // run may come out a frame longer than the plain division says; the checks after a run leave
    // room for that. Zero seconds runs no frame.
    void run(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) {
            w.frame(kFrame);
        }
    }
    furrow::World w;
    furrow::Scene* scene = nullptr;
};

// The reference and the clip carry the same name, so a test can compare current() with that name.
// The clip lasts one second and has no content beyond that.
furrow::AnimationClipRef clip(const std::string& name) {
    auto c = std::make_shared<furrow::AnimationClip>();
    c->name = name;
    c->duration = 1;
    return {name, c};
}

TEST(RandomAnimation, OnlyWalkingClipsMoveTheFigureAndClipEightOnlyThoseTaggedMove) {
    // Each round builds its own world, so the tag is the only difference between the two.
    for (bool tagged : {false, true}) {
        SceneryWorld t;
        furrow::Object& cow = t.scene->createObject("Cow");
        if (tagged) {
            cow.setTag("move");
        }
        auto* player = cow.addComponent<furrow::Animation>();
        auto* mover = cow.addComponent<furrow::PathMover>();
        mover->points = {{0, 0, 0}, {10, 0, 0}};
        auto* r = cow.addComponent<RandomAnimation>();
        for (int i = 0; i < 9; ++i) {
            r->allanim.push_back(clip("clip" + std::to_string(i)));
        }
        r->Rangeel = 9;
        t.w.frame(kFrame);
        EXPECT_TRUE(mover->isPaused()) << "it stands until a walking clip plays";
        EXPECT_EQ(r->CurrentObj.get(), player);
        // Going through the clips in order tests the way back as well: clip 1 has to pause the
        // mover that clip 0 set going, and an untagged clip 8 has to pause it after clip 7.
        for (int a = 0; a < 9; ++a) {
            r->PlayClip(a);
            bool walks = a == 0 || a == 7 || (a == 8 && tagged);
            EXPECT_EQ(!mover->isPaused(), walks) << "clip " << a << (tagged ? " tagged" : " untagged");
            EXPECT_EQ(player->current(), "clip" + std::to_string(a));
        }
    }
}

TEST(RandomAnimation, EveryThreeAndAHalfSecondsAClipOfTheRangePlays) {
    SceneryWorld t;
    furrow::Object& farmer = t.scene->createObject("Farmer");
    auto* player = farmer.addComponent<furrow::Animation>();
    auto* r = farmer.addComponent<RandomAnimation>();
    r->allanim = {clip("walk"), clip("wave"), clip("never")};
    r->Rangeel = 2; // the third clip is out of the range
    // Just short of the first 3.5 s cycle, so nothing may have played yet.
    t.run(3.4f);
    EXPECT_FALSE(player->isPlaying());
    int walks = 0, waves = 0;
    // Each round lasts one cycle, so one new pick falls into it. If both clips are equally likely,
    // the chance that one of them never shows in 20 picks is 2 in 2^20, about one in 500,000.
    for (int i = 0; i < 20; ++i) {
        t.run(RandomAnimation::kCycleSeconds);
        ASSERT_TRUE(player->current() == "walk" || player->current() == "wave") << player->current();
        (player->current() == "walk" ? walks : waves)++;
    }
    EXPECT_GT(walks, 0);
    EXPECT_GT(waves, 0);
}

// A spawner with one switched-off template in all three cloud slots, so whichever slot is picked,
// the new cloud has the same components. Box width and cap are left to the test, because they
// decide how soon clouds leave and how many there are.
struct Clouds {
    Clouds(SceneryWorld& t, float box, int max) {
        furrow::Object& templ = t.scene->createObject("Cloud");
        templ.setActive(false);
        templ.addComponent<furrow::ParticleSystem>();
        templ.addComponent<cloud_self>();
        furrow::Object& o = t.scene->createObject("Clouds");
        spawner = o.addComponent<cloud_behav>();
        spawner->cloud_1 = spawner->cloud_2 = spawner->cloud_3 = &templ;
        spawner->clusterx = box;
        spawner->clustery = 50;
        spawner->clusterz = 5000; // the slow drift along z never takes a cloud out
        spawner->cloud_count_max = max;
        spawner->spawn_interval = 3;
    }
    // Counts the real child objects, independently of the spawner's own cloud_count_cur, so a test
    // can hold one against the other.
    std::size_t children() const { return spawner->object().children().size(); }
    cloud_behav* spawner;
};

TEST(Clouds, TheSpawnerNeverHoldsMoreThanItsCapAndAFreedPlaceIsTakenAtTheNextSpawn) {
    SceneryWorld t;
    Clouds c(t, 10000, 10);
    t.w.frame(kFrame);
    EXPECT_EQ(c.spawner->cloud_count_cur, 10) << "the first fill stops at the cap";
    EXPECT_EQ(c.children(), 10u);
    // 600 frames are 10 s, so the 3 s spawn interval passes three times while the spawner is
    // already full.
    for (int i = 0; i < 600; ++i) {
        t.w.frame(kFrame);
        ASSERT_LE(c.spawner->cloud_count_cur, 10);
    }
    EXPECT_EQ(c.children(), 10u);
    // Every cloud starts inside the box and wears a start size from the cloud rules.
    for (const auto& cloud : c.spawner->object().children()) {
        furrow::Vec3 p = cloud->transform().localPosition();
        EXPECT_GT(p.x, 0);
        EXPECT_LT(p.x, 10000);
        float size = cloud->getComponent<furrow::ParticleSystem>()->startSize;
        EXPECT_GE(size, 900);
        EXPECT_LE(size, 2499);
    }

    // One cloud drifts out: its place is free until the next timed spawn fills it at x = 10.
    furrow::Object& leaving = *c.spawner->object().children().front();
    // One frame of drift adds 0.1 and takes x from 9999.95 to 10000.05, past the box edge at
    // 10000. The second frame leaves time for the removal to show in the count.
    leaving.transform().setLocalPosition({9999.95f, 10, 10});
    t.w.frame(kFrame);
    t.w.frame(kFrame);
    EXPECT_EQ(c.spawner->cloud_count_cur, 9);
    // Slightly longer than the 3 s interval, so a timed spawn falls into it wherever the timer
    // stands now.
    t.run(3.1f);
    EXPECT_EQ(c.spawner->cloud_count_cur, 10);
    ASSERT_NE(c.spawner->lastCloud(), nullptr);
    // It entered at x = 10 within those 3.1 s and has drifted 0.1 a frame since.
    float x = c.spawner->lastCloud()->transform().localPosition().x;
    EXPECT_GE(x, 10);
    // 3.1 s are 186 frames, at 0.1 each a drift of 18.6. The extra 0.2 allows for two more frames,
    // which puts the limit at 28.8.
    EXPECT_LE(x, 10 + 0.1f * 3.1f / kFrame + 0.2f);
}

TEST(Clouds, ACloudBornAtTheEdgeOfABoxTenWideGoesInItsFirstFrame) {
    SceneryWorld t;
    Clouds c(t, 10, 10);
    // From x = 1 a cloud needs about 90 frames, or 1.5 s, to drift past 10. After 2 s the box is
    // empty, and the 3 s spawn has not come yet.
    t.run(2.0f); // the first fill (x from [1, 10)) has drifted out, and so has every cloud since
    int before = c.spawner->cloud_count_cur;
    ASSERT_EQ(before, 0);
    c.spawner->spawn_cloud(0); // exactly at x = 10
    ASSERT_EQ(c.spawner->cloud_count_cur, before + 1);
    furrow::Object* born = c.spawner->lastCloud();
    t.w.frame(kFrame);
    // Only the pointer values are compared. The cloud may be gone by now, so born must not be
    // dereferenced here.
    EXPECT_EQ(c.spawner->lastCloud() == born && born != nullptr, false) << "destroyed";
    EXPECT_LE(c.spawner->cloud_count_cur, before);
}

TEST(Spinning, RotationAllAxisTurnsByItsAxesTimesSpeedEveryFrameAndTheOrbiterKeepsFacingItsTarget) {
    SceneryWorld t;
    furrow::Object& sails = t.scene->createObject("Sails");
    auto* spin = sails.addComponent<RotationAllAxis>();
    spin->zAxis = 1;
    spin->speed = 3;
    furrow::Object& tree = t.scene->createObject("Tree");
    tree.transform().setLocalPosition({0, 5, 0});
    furrow::Object& bird = t.scene->createObject("Bird");
    bird.transform().setLocalPosition({8, 5, 0});
    bird.addComponent<rotatearround>()->tractorpos = &tree;
    // Ten frames at 1 * 3 degrees give the 30 degrees checked below. Scaled by frame time, the
    // same settings would give only half a degree.
    for (int i = 0; i < 10; ++i) {
        t.w.frame(kFrame);
    }
    EXPECT_NEAR(sails.transform().localEulerAngles().z, 30, 0.01) << "per frame, not per second";
    furrow::Vec3 toTree = furrow::normalize(tree.transform().position() - bird.transform().position());
    // A dot product above 0.99 means the bird faces within about 8 degrees of the tree.
    EXPECT_GT(furrow::dot(bird.transform().forward(), toTree), 0.99f);
    float travelled = furrow::distance(bird.transform().position(), {8, 5, 0});
    // At 5 units a second, ten frames cover 0.83 units. On a circle of radius 8 the straight
    // distance is almost the same as the arc, so the small tolerance is enough.
    EXPECT_NEAR(travelled, 5.0f * 10 * kFrame, 0.05f);
    // The 0.83 units must go sideways: flown straight at the tree they would leave a distance of
    // about 7.17.
    EXPECT_NEAR(furrow::distance(bird.transform().position(), tree.transform().position()), 8, 0.1f);
}

TEST(Scrolling, TexturesScrollWithScaledTimeAndAnEmptyListDoesNothing) {
    SceneryWorld t;
    furrow::Object& river = t.scene->createObject("River");
    auto* empty = river.addComponent<scrollall>();
    // With no renderers in the list, the frame has to pass without touching one.
    t.w.frame(kFrame);
    EXPECT_EQ(empty->lengthofrend, 0);
    furrow::Object& water = t.scene->createObject("Water");
    auto* quad = water.addComponent<furrow::MeshRenderer>();
    furrow::Object& belt = t.scene->createObject("Belt");
    auto* s = belt.addComponent<scrollall>();
    s->quadRenderer = {quad};
    s->scrollSpeed = 2; // the game's own speed is set at the start
    t.run(0.5f);
    EXPECT_FLOAT_EQ(s->scrollSpeed, scrollall::kScrollSpeed);
    EXPECT_EQ(s->lengthofrend, 1);
    float v = quad->ownMaterial().textureOffset.y;
    // The expected offset comes from the world clock and not from the 0.5 s run, because the clock
    // already holds the frame that passed before the belt existed.
    EXPECT_NEAR(v, static_cast<float>(t.w.time().time()) * scrollall::kScrollSpeed, 1e-3);
    // Frames go on running at scale 0, but time() stands still, and the offset derived from it
    // must too.
    t.w.time().setTimeScale(0);
    t.run(0.5f);
    EXPECT_FLOAT_EQ(quad->ownMaterial().textureOffset.y, v) << "paused time holds the texture";
}

TEST(InterfaceHelpers, IsPointInRTCountsTheEdgesAsInside) {
    SceneryWorld t;
    furrow::Object& canvas = t.scene->createObject("Canvas");
    canvas.addComponent<furrow::Canvas>();
    furrow::Object& box = t.scene->createObject("Box", &canvas);
    auto* rt = box.addComponent<furrow::RectTransform>();
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    rt->anchoredPosition = {100, 50};
    rt->sizeDelta = {40, 20};
    // The box is 40 by 20 around (100, 50), so it spans x from 80 to 120 and y from 40 to 60. The
    // points (80, 40) and (120, 60) are its corners and count as inside; 79.9 and 60.1 lie just
    // beyond an edge.
    struct Case {
        furrow::Vec2 point;
        bool inside;
    } cases[] = {
        {{100, 50}, true},  {{80, 50}, true},   {{120, 60}, true},  {{80, 40}, true},
        {{79.9f, 50}, false}, {{100, 60.1f}, false}, {{121, 50}, false}, {{0, 0}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(checkitcontrr::IsPointInRT(c.point, *rt), c.inside) << c.point.x << "," << c.point.y;
    }
}

TEST(InterfaceHelpers, TheDragFlagFollowsTheDragAndTheHornButtonListensToItsOwnButton) {
    SceneryWorld t;
    furrow::Object& canvas = t.scene->createObject("Canvas");
    canvas.addComponent<furrow::Canvas>();
    furrow::Object& area = t.scene->createObject("LookArea", &canvas);
    auto* rt = area.addComponent<furrow::RectTransform>();
    // Anchors at opposite corners with no extra size stretch the area over the whole canvas, so
    // the pointer positions used below fall on it.
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    area.addComponent<furrow::Image>();
    auto* look = area.addComponent<forcameraconterol>();
    furrow::Object& horn = t.scene->createObject("Horn", &canvas);
    auto* hrt = horn.addComponent<furrow::RectTransform>();
    hrt->sizeDelta = {50, 50};
    horn.addComponent<furrow::Image>();
    auto* button = horn.addComponent<furrow::Button>();
    horn.addComponent<ButtonListnerCheck>()->HornSound.name = "horn";
    // The listener is added when the component starts, so a frame has to pass before the button is
    // inspected.
    t.w.frame(kFrame);
    ASSERT_EQ(button->onClick.size(), 1u) << "TaskOnClick added at the start";
    EXPECT_EQ(button->onClick[0].describe().find("TaskOnClick") != std::string::npos, true);
    EXPECT_TRUE(button->onClick[0].invoke()) << "no level controller: the click does nothing, safely";

    auto& events = furrow::EventSystem::of(t.w);
    // Pressing alone is not a drag. The flag rises with the 40 pixel move and falls on release,
    // and the same pointer id has to run through all three calls. The last position stays readable
    // after the release.
    events.pointerDown(1, {100, 100});
    EXPECT_FALSE(look->isPressing);
    events.pointerMove(1, {140, 110});
    EXPECT_TRUE(look->isPressing);
    events.pointerUp(1, {140, 110});
    EXPECT_FALSE(look->isPressing);
    EXPECT_EQ(events.lastPointerPosition().x, 140);
}

} // namespace
} // namespace furrowdale
