/*
 * Draws interface controls over the fixture's scene and judges them by the pixels of the captured
 * frame. A test places controls under one shared canvas in canvas units, asks a control's
 * RectTransform for its screen rectangle in pixels, takes a shot and then samples or counts
 * colours there. What a test changes on a component shows in the next shot, so several tests shoot
 * before and after a change and compare the two.
 */
#include "RenderFixture.h"

#include "engine/render/Png.h"
#include "engine/render/UiDrawing.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAssets.h"
#include "engine/ui/UiScreen.h"

#include <cstdlib>
#include <functional>

using namespace furrow;
using namespace furrow::test;

namespace {

// 640 x 360: half the reference size, so one canvas unit is half a pixel.
constexpr int kUiWidth = 640;
constexpr int kUiHeight = 360;

// Each channel must differ by less than the tolerance; alpha is not compared. Callers pass 0.3 to
// accept softened edges, or to make a claim that a colour is absent stricter.
bool near(Color a, Color b, float tolerance = 0.12f) {
    return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance &&
           std::abs(a.b - b.b) < tolerance;
}

// Pixel rows of a Bitmap run from the top; interface rectangles from the bottom.
Color at(const Bitmap& img, float x, float yUp) {
    // Turns a height from the bottom into a row from the top: in a 360-row image yUp 350 reads row
    // 9 and yUp 0 reads row 359. Fractions are cut off first. yUp must stay below the height,
    // since 360 would give row -1.
    return pixel(img, static_cast<int>(x), img.height - 1 - static_cast<int>(yUp));
}

// Counts the pixels from min up to but not including max, edges cut to whole pixels, so rectangles
// that share an edge never count a pixel twice. {20, 280} to {320, 340} covers 300 x 60 = 18000
// pixels.
int countNear(const Bitmap& img, const UiRect& r, Color c) {
    int n = 0;
    for (int y = static_cast<int>(r.min.y); y < static_cast<int>(r.max.y); ++y) {
        for (int x = static_cast<int>(r.min.x); x < static_cast<int>(r.max.x); ++x) {
            n += near(at(img, static_cast<float>(x), static_cast<float>(y)), c) ? 1 : 0;
        }
    }
    return n;
}

class UiDrawTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so it has to be tested
        // here before the device is used.
        if (IsSkipped()) {
            return;
        }
        device->resize(kUiWidth, kUiHeight);
        installUiDrawing(*world, *renderer);
        buildFixture();
        canvas = &scene->createObject("Canvas");
        canvas->addComponent<Canvas>();
    }

    // A control anchored at one point of the screen, placed in canvas units from it.
    Object& placed(const std::string& name, Vec2 anchor, Vec2 position, Vec2 size) {
        // Controls become children of the canvas in the order they are created, and a later one is
        // drawn over an earlier one.
        Object& o = scene->createObject(name, canvas);
        auto* rt = o.addComponent<RectTransform>();
        // With both anchors on one point, sizeDelta is the control's whole size. The pivot on the
        // same point keeps it inside the screen: anchor {1, 1} at position {0, 0} sits flush in
        // the top-right corner.
        rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        return o;
    }
    Image& image(const std::string& name, Vec2 anchor, Vec2 position, Vec2 size, Color color,
                 const std::string& sprite = "white") {
        Object& o = placed(name, anchor, position, size);
        auto* img = o.addComponent<Image>();
        img->sprite.name = sprite;
        img->color = color;
        return *img;
    }
    // Large magenta text at the top left.
    Object& topLeftLabel(const std::string& words) {
        // Positions grow upwards, so -40 moves the label down from the top edge.
        Object& label = placed("Label", {0, 1}, {40, -40}, {600, 120});
        auto* text = label.addComponent<Text>();
        text->text = words;
        text->fontSize = 80;
        text->color = {1, 0, 1, 1};
        text->alignment = TextAlignment::TopLeft;
        return label;
    }
    Bitmap shot() {
        Bitmap img = renderer->capture(*world);
        // With the variable set, each shot is also written out under the test's name. Shots of one
        // test share that path, so they do not get separate files.
        if (const char* dir = std::getenv("FURROW_TEST_SHOTS")) {
            std::string why;
            writePng(std::string(dir) + "/" +
                         ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png",
                     img, why);
        }
        return img;
    }

    // Set by SetUp and the parent of every control made by placed(); it stays null when the test
    // is skipped.
    Object* canvas = nullptr;
};

constexpr Color kMagenta{1, 0, 1, 1};
constexpr Color kBlue{0, 0, 1, 1};

} // namespace

TEST_F(UiDrawTest, TextIsDrawnInItsColourInsideItsAnchoredRectangle) {
    Object& label = topLeftLabel("Harvest 100%");
    Bitmap img = shot();
    UiRect r = label.getComponent<RectTransform>()->screenRect();
    // At half scale the offset of 40 becomes 20 pixels and the size 600 x 120 becomes 300 x 60: x
    // runs from 20 to 320, y from 360 - 20 = 340 down to 280.
    EXPECT_EQ(r, (UiRect{{20, 280}, {320, 340}})) << "anchored to the top-left corner, scaled by half";
    int inside = countNear(img, r, kMagenta);
    EXPECT_GT(inside, 400) << "the glyphs show in the text's colour";
    // The two counts can only agree if nothing else in the frame, the scene included, comes near
    // magenta.
    int everywhere = countNear(img, {{0, 0}, {kUiWidth, kUiHeight}}, kMagenta);
    EXPECT_EQ(everywhere, inside) << "and nowhere outside the rectangle";
}

// The atlas's first frame goes to the GPU whole; glyphs added later go over as the rows they
// changed, and must show as the first ones do.
TEST_F(UiDrawTest, GlyphsAddedAfterTheFirstFrameShow) {
    Object& label = topLeftLabel("Go");
    auto* text = label.getComponent<Text>();
    UiRect r = label.getComponent<RectTransform>()->screenRect();
    // The rectangle is 20 to 320 across, so its right half starts at x = 170.
    const UiRect right{{r.min.x + r.width() / 2, r.min.y}, r.max};
    Bitmap first = shot();
    ASSERT_GT(countNear(first, r, kMagenta), 100);
    // The right half must start out empty, or magenta found there later would not prove that new
    // glyphs were drawn.
    ASSERT_EQ(countNear(first, right, kMagenta), 0) << "two letters stay in the left half";
    // No letter of "Go" occurs in these words, so each glyph drawn in this shot is new.
    text->text = "Harvest 100%"; // new letters, new sizes of none: only added glyphs
    Bitmap later = shot();
    EXPECT_GT(countNear(later, right, kMagenta), 150) << "the letters added this frame are drawn";
    // Back to the first words: an equal count shows that adding glyphs did not overwrite the ones
    // already there.
    text->text = "Go";
    EXPECT_EQ(countNear(shot(), r, kMagenta), countNear(first, r, kMagenta)) << "the first glyphs are intact";
}

TEST_F(UiDrawTest, TextSitsWhereItsAlignmentSays) {
    struct Case {
        TextAlignment alignment;
        int column, row; // thirds of the rectangle from the left and from the bottom
    };
    const Case cases[] = {{TextAlignment::TopLeft, 0, 2},
                          {TextAlignment::Center, 1, 1},
                          {TextAlignment::BottomRight, 2, 0},
                          {TextAlignment::Left, 0, 1}};
    // 900 x 500 units around the middle are 450 x 250 pixels, so each third is 150 pixels wide and
    // about 83 high, room enough for "Go" at 30 pixels.
    Object& box = placed("Box", {0.5f, 0.5f}, {0, 0}, {900, 500});
    auto* text = box.addComponent<Text>();
    text->text = "Go";
    text->fontSize = 60;
    text->color = kMagenta;
    UiRect r = box.getComponent<RectTransform>()->screenRect();
    for (const Case& c : cases) {
        text->alignment = c.alignment;
        Bitmap img = shot();
        for (int col = 0; col < 3; ++col) {
            for (int row = 0; row < 3; ++row) {
                Vec2 min{r.min.x + r.width() * static_cast<float>(col) / 3,
                         r.min.y + r.height() * static_cast<float>(row) / 3};
                UiRect third{min, {min.x + r.width() / 3, min.y + r.height() / 3}};
                // More than 20 pixels count as ink. All nine thirds are checked for each
                // alignment, so text that spills into a neighbouring third fails as well as text
                // in the wrong one.
                bool inked = countNear(img, third, kMagenta) > 20;
                EXPECT_EQ(inked, col == c.column && row == c.row)
                    << "alignment " << static_cast<int>(c.alignment) << ", third " << col << "," << row;
            }
        }
    }
}

TEST_F(UiDrawTest, FilledImagesShowOnlyTheirFilledPart) {
    struct Case {
        FillMethod method;
        float amount;
        // A negative x in empty means there is no empty point to sample.
        Vec2 filled, empty; // fractions of the rectangle
    };
    // The radial points follow the sweep: a quarter turn from the top covers only the top-right
    // quarter, while three quarters leave only the top-left one empty.
    const Case cases[] = {
        {FillMethod::Horizontal, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},
        {FillMethod::Vertical, 0.5f, {0.5f, 0.25f}, {0.5f, 0.75f}},
        {FillMethod::Radial, 0.25f, {0.75f, 0.75f}, {0.25f, 0.75f}}, // clockwise from the top
        {FillMethod::Radial, 0.25f, {0.75f, 0.75f}, {0.75f, 0.25f}},
        {FillMethod::Radial, 0.75f, {0.25f, 0.25f}, {0.25f, 0.75f}},
        {FillMethod::None, 0.0f, {0.9f, 0.9f}, {-1, -1}}, // no fill method: the whole image
    };
    Image& bar = image("Bar", {0.5f, 0.5f}, {0, 0}, {600, 400}, kBlue);
    UiRect r = bar.object().getComponent<RectTransform>()->screenRect();
    for (const Case& c : cases) {
        bar.fillMethod = c.method;
        bar.fillAmount = c.amount;
        Bitmap img = shot();
        // Turns a fraction of the bar into a pixel. The bar is 300 x 200 pixels from {170, 80}, so
        // {0.25, 0.5} samples {245, 180}.
        auto point = [&](Vec2 f) {
            return at(img, r.min.x + r.width() * f.x, r.min.y + r.height() * f.y);
        };
        EXPECT_TRUE(near(point(c.filled), kBlue))
            << "method " << static_cast<int>(c.method) << " amount " << c.amount;
        if (c.empty.x >= 0) {
            EXPECT_FALSE(near(point(c.empty), kBlue, 0.3f)) << "method " << static_cast<int>(c.method);
        }
    }
    // Half filled from the left: the left half is coloured right up to the middle, the right not.
    bar.fillMethod = FillMethod::Horizontal;
    bar.fillAmount = 0.5f;
    Bitmap img = shot();
    // One pixel on each side of the middle, x = 320, is left out because the edge may blend there.
    // The left part is 170 to 319 by 200 rows, so all 29800 of its pixels must be blue.
    UiRect left{r.min, {r.center().x - 1, r.max.y}}, right{{r.center().x + 1, r.min.y}, r.max};
    EXPECT_EQ(countNear(img, left, kBlue), static_cast<int>(left.width() * left.height()));
    EXPECT_EQ(countNear(img, right, kBlue), 0);
}

TEST_F(UiDrawTest, LaterGraphicsAreOnTopAndTheWholeInterfaceIsOneDrawCall) {
    // The baseline is taken while the canvas is still empty, so the difference later is the cost
    // of the controls alone.
    renderer->capture(*world);
    int sceneOnly = renderer->lastFrameStats().drawCalls;
    image("Under", {0.5f, 0.5f}, {0, 0}, {400, 400}, kBlue, "panel");
    image("Over", {0.5f, 0.5f}, {0, 0}, {100, 100}, kMagenta, "circle");
    Object& label = placed("Label", {0.5f, 0}, {0, 40}, {600, 100});
    label.addComponent<Text>()->text = "Level 12";
    // Every sprite of the table is drawn once, next to panels and text, so one that needed a draw
    // call of its own would raise the count.
    for (const auto& s : uiSprites()) {
        image(std::string(s.name), {0, 0}, {10, 10}, {50, 50}, {1, 1, 1, 1}, std::string(s.name));
    }
    Bitmap img = shot();
    EXPECT_EQ(renderer->lastFrameStats().drawCalls, sceneOnly + 1);
    Vec2 middle{kUiWidth / 2.0f, kUiHeight / 2.0f};
    EXPECT_TRUE(near(at(img, middle.x, middle.y), kMagenta));
    // "Over" reaches 25 pixels from the middle and "Under" 100, so 70 pixels out only "Under" is
    // left. The label and the small sprites lie near the bottom edge, clear of both samples.
    EXPECT_TRUE(near(at(img, middle.x + 70, middle.y), kBlue));
}

TEST_F(UiDrawTest, RoundedSpritesKeepTheirCornersWhenStretched) {
    // A wide panel: nine slices keep the corner round, so its very corner lets the scene through
    // while the middle of each edge is solid.
    Image& panel = image("Panel", {0.5f, 0.5f}, {0, 0}, {1000, 160}, kBlue, "button");
    UiRect r = panel.object().getComponent<RectTransform>()->screenRect();
    Bitmap img = shot();
    // The panel covers x 70 to 570 and y 140 to 220, so this samples {71, 218}, just inside the
    // top-left corner.
    EXPECT_FALSE(near(at(img, r.min.x + 1, r.max.y - 2), kBlue, 0.3f));
    EXPECT_TRUE(near(at(img, r.center().x, r.center().y), kBlue));
    EXPECT_TRUE(near(at(img, r.min.x + 10, r.center().y), kBlue, 0.3f));
    // The corner's rounding spans the border at the canvas scale (16 table pixels, half size),
    // not a stretched share of the width.
    EXPECT_TRUE(near(at(img, r.min.x + 12, r.max.y - 12), kBlue, 0.3f));
}

TEST_F(UiDrawTest, ButtonsShowNormalPressedAndDisabledLooks) {
    Image& face = image("Button", {0.5f, 0.5f}, {0, 0}, {300, 200}, {1, 1, 1, 1});
    auto* button = face.object().addComponent<Button>();
    Vec2 middle{kUiWidth / 2.0f, kUiHeight / 2.0f};
    Color normal = at(shot(), middle.x, middle.y);
    // The press is held while the shot is taken. It is released before the button is disabled, so
    // the disabled look is not mixed with the pressed one.
    EventSystem::of(*world).pointerDown(0, middle);
    Color pressed = at(shot(), middle.x, middle.y);
    EventSystem::of(*world).pointerUp(0, middle);
    button->interactable = false;
    Color disabled = at(shot(), middle.x, middle.y);
    button->interactable = true;
    Color again = at(shot(), middle.x, middle.y);
    EXPECT_NEAR(normal.r, 1, 0.02);
    // The face is white, so the tint comes through unchanged and can be compared with the button's
    // own colour.
    EXPECT_NEAR(pressed.r, button->pressedColor.r, 0.02);
    // Half see-through grey over the red vehicle: redder than it is green.
    EXPECT_GT(disabled.r, disabled.g + 0.1f);
    EXPECT_LT(disabled.g, 0.6f);
    // Exact equality: enabling the button again must bring back the very same pixel.
    EXPECT_EQ(again, normal);
}

TEST_F(UiDrawTest, CanvasFollowsTheFrameSize) {
    Image& corner = image("Corner", {1, 1}, {0, 0}, {100, 100}, kBlue);
    Bitmap small = shot();
    EXPECT_EQ(UiScreen::of(*world).size(), (Vec2{kUiWidth, kUiHeight}));
    EXPECT_TRUE(near(at(small, kUiWidth - 10, kUiHeight - 10), kBlue));
    // Only the width doubles. The corner image still measures 50 pixels for its 100 units, so the
    // scale stays at one half although the wider frame alone would allow more.
    device->resize(1280, 360);
    Bitmap wide = shot();
    EXPECT_EQ(UiScreen::of(*world).size(), (Vec2{1280, 360}));
    EXPECT_EQ(corner.object().getComponent<RectTransform>()->screenRect(),
              (UiRect{{1230, 310}, {1280, 360}}));
    EXPECT_TRUE(near(at(wide, 1270, 350), kBlue));
    // This point lay inside the image at the old width, where it covered x 590 to 640; it must be
    // free now.
    EXPECT_FALSE(near(at(wide, 630, 350), kBlue, 0.3f));
}

TEST_F(UiDrawTest, NegativeScaleMirrorsTheSprite) {
    Image& arrow = image("Arrow", {0.5f, 0.5f}, {0, 0}, {400, 400}, kBlue, "arrow");
    UiRect r = arrow.object().getComponent<RectTransform>()->screenRect();
    // Samples a fixed height, 0.68 of the rectangle, at a chosen fraction across. 0.6 and 0.4
    // mirror each other about the middle.
    auto inked = [&](const Bitmap& img, float fx) {
        return near(at(img, r.min.x + r.width() * fx, r.min.y + r.height() * 0.68f), kBlue, 0.3f);
    };
    Bitmap right = shot();
    // The pivot is the centre, so flipping x turns the arrow over in place and the rectangle
    // measured before still applies.
    arrow.object().transform().setLocalScale({-1, 1, 1});
    Bitmap left = shot();
    EXPECT_TRUE(inked(right, 0.6f)); // the head, just right of the middle
    EXPECT_FALSE(inked(right, 0.4f));
    EXPECT_TRUE(inked(left, 0.4f));
    EXPECT_FALSE(inked(left, 0.6f));
}
