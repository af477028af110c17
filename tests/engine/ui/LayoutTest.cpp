#include "UiTestTypes.h"

#include "engine/ui/UiLayout.h"

#include <gtest/gtest.h>

using namespace furrow;
using namespace furrow::uitest;

namespace {

void expectRect(const UiRect& actual, const UiRect& expected, const std::string& what) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3f) << what;
    EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3f) << what;
    EXPECT_NEAR(actual.max.x, expected.max.x, 1e-3f) << what;
    EXPECT_NEAR(actual.max.y, expected.max.y, 1e-3f) << what;
}

struct Placement {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, size;
};

// Rectangles in canvas units for the same placements on two canvas sizes.
struct LayoutCase {
    Placement p;
    UiRect at1280x720;  // canvas 1280×720
    UiRect at2340x1080; // canvas 1560×720 (scale 1.5)
};

const LayoutCase kCases[] = {
    {{"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}},
     {{540, 310}, {740, 410}},
     {{680, 310}, {880, 410}}},
    {{"top right, pivot in its corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}},
     {{1170, 650}, {1270, 700}},
     {{1450, 650}, {1550, 700}}},
    {{"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}},
     {{20, 10}, {1260, 710}},
     {{20, 10}, {1540, 710}}},
    {{"bottom bar, pivot at its bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {-100, 80}},
     {{50, 30}, {1230, 110}},
     {{50, 30}, {1510, 110}}},
    {{"left quarter, pivot off centre", {0, 0.25f}, {0.25f, 0.75f}, {0.25f, 0.5f}, {40, 0}, {0, 0}},
     {{40, 180}, {360, 540}},
     {{40, 180}, {430, 540}}},
};

RectTransform& place(Object& o, const Placement& p) {
    auto* rt = o.addComponent<RectTransform>();
    rt->anchorMin = p.anchorMin;
    rt->anchorMax = p.anchorMax;
    rt->pivot = p.pivot;
    rt->anchoredPosition = p.position;
    rt->sizeDelta = p.size;
    return *rt;
}

} // namespace

TEST(UiLayout, AnchorsAndPivotsOnReferenceAndWideScreens) {
    UiScene s;
    Object& canvas = s.canvas("Canvas");
    std::vector<RectTransform*> rects;
    for (const auto& c : kCases) {
        rects.push_back(&place(s.scene.createObject(c.p.name, &canvas), c.p));
    }
    UiScreen& screen = UiScreen::of(s.world);
    for (std::size_t i = 0; i < std::size(kCases); ++i) {
        expectRect(rects[i]->canvasRect(), kCases[i].at1280x720, kCases[i].p.name);
        expectRect(rects[i]->screenRect(), kCases[i].at1280x720, kCases[i].p.name);
    }
    // Same aspect, bigger: the same canvas, every pixel rectangle 1.5 times larger.
    screen.setSize({1920, 1080});
    for (std::size_t i = 0; i < std::size(kCases); ++i) {
        expectRect(rects[i]->canvasRect(), kCases[i].at1280x720, kCases[i].p.name);
        expectRect(rects[i]->screenRect(), kCases[i].at1280x720.scaled(1.5f), kCases[i].p.name);
    }
    // A wide phone: the height sets the scale, the canvas gains width.
    screen.setSize({2340, 1080});
    EXPECT_FLOAT_EQ(screen.scale(), 1.5f);
    for (std::size_t i = 0; i < std::size(kCases); ++i) {
        expectRect(rects[i]->canvasRect(), kCases[i].at2340x1080, kCases[i].p.name);
        expectRect(rects[i]->screenRect(), kCases[i].at2340x1080.scaled(1.5f), kCases[i].p.name);
    }
    // Portrait: the width sets the scale.
    screen.setSize({720, 1280});
    EXPECT_FLOAT_EQ(screen.scale(), 0.5625f);
    EXPECT_NEAR(screen.canvasSize().y, 1280 / 0.5625f, 1e-2f);
}

TEST(UiLayout, ChildrenFollowTheirParentAndItsScale) {
    UiScene s;
    Object& canvas = s.canvas("Canvas");
    Object& panel = s.scene.createObject("Panel", &canvas);
    place(panel, kCases[0].p); // (540, 310)-(740, 410), pivot at its centre (640, 360)
    // A plain object in between passes the panel's rectangle through.
    Object& group = s.scene.createObject("Group", &panel);
    Object& child = s.scene.createObject("Child", &group);
    place(child, {"corner", {0, 0}, {0, 0}, {0, 0}, {10, 10}, {20, 20}});
    expectRect(screenRectOf(child), {{550, 320}, {570, 340}}, "unscaled");

    // Scaling the panel about its pivot scales the child's place with it.
    panel.transform().setLocalScale({2, 2, 1});
    expectRect(screenRectOf(panel), {{440, 260}, {840, 460}}, "scaled panel");
    expectRect(screenRectOf(child), {{460, 280}, {500, 320}}, "child of scaled panel");

    // A mirrored child still has an ordinary rectangle.
    panel.transform().setLocalScale({1, 1, 1});
    child.transform().setLocalScale({-1, 1, 1});
    expectRect(screenRectOf(child), {{530, 320}, {550, 340}}, "mirrored about its left edge");

    // A canvas ignores its own placement: it is always the whole screen.
    place(canvas, kCases[1].p);
    expectRect(screenRectOf(canvas), {{0, 0}, {1280, 720}}, "canvas");
}
