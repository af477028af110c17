/*
 * Drives toggles, sliders, images and buttons by taps, by setter calls and by fields loaded by
 * name, then checks their state and what their bindings were told. Interaction tests build a
 * UiScene and bind control events to its probe, which writes down the argument and the object
 * selected at that moment, as in "on@Sound". Those strings therefore prove the order of calls, the
 * value passed and the selection together. The remaining tests ask the type registry and the asset
 * catalogue directly, since scene loading depends on the names found there.
 */
#include "UiTestTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiAssets.h"

#include "support/FieldLoader.h"

#include <gtest/gtest.h>

#include <limits>

using namespace furrow;
using namespace furrow::uitest;

namespace {

// Centre of the 1280×720 screen a UiScene starts with; the scale is 1 there, so canvas units and
// pixels are the same numbers.
constexpr Vec2 kMiddle{640, 360};

using FieldsFromJson = testsupport::FieldLoader;

} // namespace

TEST(UiControls, ToggleNotifiesOnChangeWithItsStateOrTheFixedArgument) {
    UiScene s;
    Object& c = s.canvas("Canvas");
    Object& o = s.rect("Sound", c, kMiddle, {80, 80});
    o.addComponent<Image>();
    // Centres are measured from the parent's bottom-left corner, so {40, 40} is the middle of the
    // 80×80 toggle.
    Object& check = s.rect("Check", o, {40, 40}, {60, 60});
    auto* mark = check.addComponent<Image>();
    auto* toggle = o.addComponent<Toggle>();
    toggle->graphic = mark;
    // Bound without an argument, this call receives the toggle's new state; the next one has a
    // fixed false. Switching on therefore notes "on" then "off", and switching off notes "off"
    // twice.
    toggle->onValueChanged.push_back(s.bind("SetFlag"));
    toggle->onValueChanged.push_back(s.bind("SetFlag", false));

    s.tap(kMiddle);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(mark->enabled());
    s.tap(kMiddle);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(mark->enabled());
    EXPECT_EQ(s.probe.calls, (std::vector<std::string>{"on@Sound", "off@Sound", "off@Sound", "off@Sound"}));

    s.probe.calls.clear();
    toggle->setIsOn(false); // no change, no call
    // Changes the state and the check mark but runs no binding. The setIsOn(false) further down is
    // then a real change and notifies again.
    toggle->setIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(mark->enabled());
    EXPECT_TRUE(s.probe.calls.empty());
    toggle->setIsOn(false);
    // The calls still end in "@Sound" because the earlier taps left the toggle selected; setting
    // the value from code does not touch the selection.
    EXPECT_EQ(s.probe.calls, (std::vector<std::string>{"off@Sound", "off@Sound"}));
    // The registered operation, as a binding from scene data would call it.
    toggle->type().findOperation("setIsOn")->call(*toggle, Arg{true});
    EXPECT_TRUE(toggle->isOn());
}

TEST(UiControls, SliderKeepsItsValueInRangeAndFollowsThePointer) {
    UiScene s;
    Object& c = s.canvas("Canvas");
    Object& o = s.rect("Volume", c, kMiddle, {400, 40}); // pixels 440..840
    o.addComponent<Image>();
    // Starts with no size and no anchor span; the slider stretches it by moving its anchors, so
    // value 6 in the range 0 to 10 puts anchorMax.x at 0.6.
    Object& fill = s.rect("Fill", o, {0, 0}, {0, 0});
    auto* fillRect = fill.getComponent<RectTransform>();
    auto* slider = o.addComponent<Slider>();
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->fillRect = fillRect;
    slider->onValueChanged.push_back(s.bind("SetAmount"));

    // Clamped to the maximum before the binding runs, so the probe gets 10 and not 25. It keeps
    // four characters of the number, which makes 10.000000 read "10.0".
    slider->setValue(25);
    EXPECT_EQ(slider->value(), 10);
    slider->setValue(10); // unchanged: no call
    slider->setValue(-3);
    EXPECT_EQ(slider->value(), 0);
    slider->wholeNumbers = true;
    slider->setValue(6.4f);
    EXPECT_EQ(slider->value(), 6);
    EXPECT_FLOAT_EQ(fillRect->anchorMax.x, 0.6f);
    // Four changes were asked for but three calls are expected, as setting 10 twice is no change.
    // Nothing has been pressed yet, hence "none" as the selection.
    EXPECT_EQ(s.probe.calls, (std::vector<std::string>{"10.0@none", "0.00@none", "6.00@none"}));

    // Pressing at a quarter of the track and dragging to the end.
    s.probe.calls.clear();
    slider->wholeNumbers = false;
    // The track starts at 440 and is 400 wide: (540 - 440) / 400 = 0.25, which is 2.5 in the range
    // 0 to 10.
    s.events.pointerDown(0, {540, 360});
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    // 900 lies past the right end at 840, so the value stops at 10. The release at the same place
    // changes nothing and adds no call.
    s.events.pointerMove(0, {900, 380});
    s.events.pointerUp(0, {900, 380});
    EXPECT_FLOAT_EQ(slider->value(), 10);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 1);
    EXPECT_EQ(s.probe.calls, (std::vector<std::string>{"2.50@Volume", "10.0@Volume"}));

    // A range changed from outside still reads inside it.
    slider->maxValue = 4;
    EXPECT_EQ(slider->value(), 4);
}

TEST(UiControls, ImageFillAmountStaysBetweenZeroAndOne) {
    UiScene s;
    auto* image = s.scene.createObject("Fuel").addComponent<Image>();
    image->setFillAmount(1.7f);
    EXPECT_EQ(image->fillAmount, 1);
    image->fillAmount = 0.25f;
    // Compound assignment goes through the same limit as plain assignment: 0.25 - 0.5 = -0.25 is
    // stored as 0.
    image->fillAmount -= 0.5f;
    EXPECT_EQ(image->fillAmount, 0);
    // NaN compares false with both limits, so an ordinary clamp would let it through; here it has
    // to become 0.
    image->fillAmount = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(image->fillAmount, 0);
    FieldsFromJson fields(s.world);
    // Loading by field name must not bypass the limit either: 3.5 ends up as 1, and saving gives
    // back 1.
    fields.load(*image, "fillAmount", 3.5);
    EXPECT_EQ(image->fillAmount, 1);
    EXPECT_EQ(image->type().findField("fillAmount")->save(*image), 1);
}

TEST(UiControls, SceneFieldsLoadWithClearMessages) {
    UiScene s;
    // Has to come before the loads, which refer to sprites and a font by the names added here.
    registerUiAssets(s.world);
    Object& o = s.scene.createObject("Star");
    auto* image = o.addComponent<Image>();
    auto* text = o.addComponent<Text>();
    auto* button = o.addComponent<Button>();
    FieldsFromJson fields(s.world);
    fields.load(*image, "sprite", "star_filled");
    fields.load(*image, "fillMethod", "radial");
    fields.load(*image, "color", "#ff000080");
    fields.load(*image, "raycastTarget", false);
    fields.load(*text, "alignment", "topRight");
    fields.load(*text, "font", "default");
    fields.load(*button, "interactable", false);
    EXPECT_TRUE(fields.errors.empty());
    EXPECT_EQ(image->sprite.name, "star_filled");
    EXPECT_EQ(image->fillMethod, FillMethod::Radial);
    EXPECT_FALSE(image->raycastTarget);
    // The last two hex digits are the alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(image->color.a, 0.5f, 0.01f);
    EXPECT_EQ(text->alignment, TextAlignment::TopRight);
    EXPECT_FALSE(button->interactable);
    EXPECT_EQ(image->type().findField("fillMethod")->save(*image), "radial");

    // Four bad values, one error each and in this order. A number is refused for a fill method
    // with the same message as an unknown word.
    fields.load(*image, "sprite", "star_gold");
    fields.load(*image, "fillMethod", "diagonal");
    fields.load(*image, "fillMethod", 2);
    fields.load(*text, "alignment", "middle");
    EXPECT_EQ(fields.errors,
              (std::vector<std::string>{
                  "unknown sprite 'star_gold'",
                  "expected a fill method: one of \"none\", \"horizontal\", \"vertical\", \"radial\"",
                  "expected a fill method: one of \"none\", \"horizontal\", \"vertical\", \"radial\"",
                  "expected a text alignment: one of \"topLeft\", \"top\", \"topRight\", \"left\", "
                  "\"center\", \"right\", \"bottomLeft\", \"bottom\", \"bottomRight\""}));
    EXPECT_EQ(image->fillMethod, FillMethod::Radial); // a bad value leaves the field as it was
}

TEST(UiControls, EveryControlIsRegisteredUnderItsOwnName) {
    for (const char* name :
         {"Canvas", "RectTransform", "Image", "Text", "Button", "Toggle", "Slider", "HoldButton"}) {
        const TypeInfo* t = TypeRegistry::instance().find(name);
        // Stops the test here on a missing type, since the next line reads through the pointer.
        ASSERT_NE(t, nullptr) << name;
        EXPECT_TRUE(t->create) << name;
    }
    // The abstract bases share their fields but cannot be placed in a scene.
    EXPECT_FALSE(TypeRegistry::instance().find("Graphic")->create);
    EXPECT_FALSE(TypeRegistry::instance().find("Selectable")->create);
    EXPECT_NE(TypeRegistry::instance().find("Toggle")->findField("interactable"), nullptr);
    EXPECT_NE(TypeRegistry::instance().find("Text")->findField("color"), nullptr);
}

TEST(UiControls, UiAssetsAreKnownToTheCatalogue) {
    World w;
    EXPECT_FALSE(w.assets().has("sprite", "panel"));
    registerUiAssets(w);
    for (const auto& sprite : uiSprites()) {
        EXPECT_TRUE(w.assets().has("sprite", sprite.name)) << sprite.name;
        // Compares addresses: the lookup must return the table's own entry. With a repeated name,
        // one of the two entries would fail this.
        EXPECT_EQ(findUiSprite(sprite.name), &sprite);
        EXPECT_GT(sprite.size, 0) << sprite.name;
    }
    EXPECT_EQ(w.assets().names("sprite").size(), uiSprites().size()); // no name twice
    EXPECT_TRUE(w.assets().has("font", "default"));
    EXPECT_EQ(findUiSprite("nothing"), nullptr);
}

TEST(UiControls, CopiesOfControlsStartUnpressedAndKeepTheirBindings) {
    UiScene s;
    Object& c = s.canvas("Canvas");
    Button& b = s.button("Ok", c, kMiddle);
    s.events.pointerDown(0, kMiddle);
    ASSERT_TRUE(b.pressed());
    // Copied while finger 0 still holds the original, so a pressed state carried over would show
    // up in the copy.
    Object& copy = s.world.instantiate(b.object(), &c);
    auto* copied = copy.getComponent<Button>();
    EXPECT_FALSE(copied->pressed());
    s.events.pointerUp(0, kMiddle);
    // The copy has the original's place on the screen, so the driver's click names the object it
    // means. The release and this click together must leave a single call.
    EXPECT_TRUE(s.events.click(copy));
    EXPECT_EQ(s.probe.calls, (std::vector<std::string>{"Ok@Ok"}));
}
