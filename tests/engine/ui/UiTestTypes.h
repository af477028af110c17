#pragma once
// Small behaviours and a scene builder for the interface tests.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace furrow::uitest {

// Each bound call notes what it got and which object the event system had selected by then.
class UiTestProbe : public Behaviour {
  public:
    void Note(const std::string& what) { record(what); }
    void SetFlag(bool on) { record(on ? "on" : "off"); }
    void SetAmount(float v) { record(std::to_string(v).substr(0, 4)); }

    void onDragging(const PointerEvent& e) override { drags.push_back(e); }
    void onEndDrag(const PointerEvent& e) override { ends.push_back(e); }

    std::vector<std::string> calls;
    std::vector<PointerEvent> drags;
    std::vector<PointerEvent> ends;

  private:
    void record(const std::string& what) {
        Object* sel = EventSystem::of(world()).selectedObject();
        calls.push_back(what + "@" + (sel ? sel->name() : "none"));
    }
};

// A started empty scene with one probe; controls are laid out in canvas units.
struct UiScene {
    World world;
    Scene& scene = world.startEmptyScene("ui");
    UiTestProbe& probe = *scene.createObject("Probe").addComponent<UiTestProbe>();
    EventSystem& events = EventSystem::of(world);

    Object& canvas(const std::string& name, int sortOrder = 0) {
        Object& o = scene.createObject(name);
        o.addComponent<Canvas>()->sortOrder = sortOrder;
        return o;
    }
    // A fixed-size rectangle centred at `center` of a full-screen parent (bottom-left anchors).
    Object& rect(const std::string& name, Object& parent, Vec2 center, Vec2 size) {
        Object& o = scene.createObject(name, &parent);
        auto* rt = o.addComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->anchoredPosition = center;
        rt->sizeDelta = size;
        return o;
    }
    // An image and a button whose click notes the button's name.
    Button& button(const std::string& name, Object& parent, Vec2 center, Vec2 size = {200, 100}) {
        Object& o = rect(name, parent, center, size);
        o.addComponent<Image>();
        auto* b = o.addComponent<Button>();
        b->onClick.push_back(bind("Note", name));
        return *b;
    }
    Binding bind(const std::string& op, Arg arg = {}) {
        Binding b;
        EXPECT_EQ(resolveBindingTarget(&probe.object(), op, b), "");
        b.arg = std::move(arg);
        return b;
    }
    // A full tap: down, up at the same place.
    void tap(Vec2 at, int pointer = 0) {
        events.pointerDown(pointer, at);
        events.pointerUp(pointer, at);
    }
};

} // namespace furrow::uitest
