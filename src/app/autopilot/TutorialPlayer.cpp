#include "app/autopilot/TutorialPlayer.h"

#include "app/autopilot/DronePlayer.h"
#include "app/autopilot/Hands.h"
#include "app/autopilot/LevelScan.h"
#include "app/autopilot/SceneComponents.h"
#include "engine/core/World.h"
#include "engine/kit/DrivingKit.h"
#include "engine/kit/Vehicle.h"
#include "engine/kit/WalkingCharacter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "game/aircraft/AircraftInputs.h"
#include "game/aircraft/HeliController.h"
#include "game/play/GameLogic.h"
#include "game/tutorial/Tutorial.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace furrow::app {

namespace {

using furrowdale::Tutorial;

constexpr float kLessonSpeed = 9; // km/h, comfortably above what a lesson needs
constexpr const char* kBoardingZone = "InVehicle";

Tutorial* tutorialOf(World& w) {
    return SceneComponents::of(w).firstLive<Tutorial>(w);
}

bool shown(const Ref<Object>& o) {
    return o && o->activeInHierarchy();
}

bool promptShown(const Tutorial& t) {
    return t.tutorialImg && t.tutorialImg->object().activeInHierarchy();
}

bool interactable(const Tutorial& t, std::size_t i) {
    return i < t.DroneControllerButton.size() && t.DroneControllerButton[i] &&
           t.DroneControllerButton[i]->interactable;
}

bool lessonDone(const Tutorial& t, std::size_t flag) {
    return flag < t.onetime.size() && t.onetime[flag];
}

// The driving lessons are over once the camera lesson has shown the arrow.
bool lessonsPending(const Tutorial& t) {
    return !shown(t.ArrowObj);
}

// The flight lessons are over once back has shown the arrow to the field.
bool flightLessonsPending(const Tutorial& t) {
    return t.ArrowTutorial ? !t.ArrowTutorial->activeSelf() : !lessonDone(t, 4);
}

// The first shown, tappable button among an object's descendants.
Object* firstButton(Object& root) {
    for (const auto& child : root.children()) {
        auto* b = child->getComponent<Button>();
        if (child->activeInHierarchy() && b && b->isInteractable()) {
            return child.get();
        }
        if (Object* inner = firstButton(*child)) {
            return inner;
        }
    }
    return nullptr;
}

} // namespace

bool TutorialPlayer::wants(World& w) {
    Tutorial* t = tutorialOf(w);
    if (!t) {
        return false;
    }
    // On foot the first level starts whether or not its lessons run.
    if (shown(t->ThirdPErsonController)) {
        return true;
    }
    if (t->IsItTutorialforDrone) {
        return promptShown(*t) || flightLessonsPending(*t);
    }
    auto* kit = DrivingKit::find(w);
    return t->IsItTutorial && (promptShown(*t) || (lessonsPending(*t) && kit && kit->activeVehicle()));
}

void TutorialPlayer::reset() {
    driver_.reset();
    doing_ = "waiting";
    pressedLast_ = false;
}

void TutorialPlayer::play(World& w, Hands& hands) {
    Tutorial& t = *tutorialOf(w);
    auto* logic = levelLogic(w);
    if (promptShown(t)) {
        // Read it, then go on: the button the prompt is about if it is offered, else "Got it".
        hands.letGo();
        doing_ = "reading a prompt";
        Object* button = logic ? offered(logic->attachButton) : nullptr;
        if (!button && logic) {
            button = offered(logic->DEattachButton);
        }
        if (!button) {
            button = firstButton(t.tutorialImg->object());
        }
        if (button) {
            hands.tap(*button);
        }
        return;
    }
    if (shown(t.ThirdPErsonController)) {
        if (shown(t.GotItThirdPErsonDialog)) {
            if (Object* ok = firstButton(*t.GotItThirdPErsonDialog)) {
                doing_ = "reading a prompt";
                hands.tap(*ok);
                return;
            }
        }
        walk(w, hands, *t.ThirdPErsonController);
        return;
    }
    if (t.IsItTutorialforDrone) {
        flightLessons(w, hands, t);
        return;
    }
    lessons(w, hands, t);
}

void TutorialPlayer::walk(World& w, Hands& hands, Object& walker) {
    doing_ = "walking to the tractor";
    Object* zone = activeZone(w, kBoardingZone);
    if (!zone) {
        hands.letGo();
        return;
    }
    const Vec3 to = zone->transform().position() - walker.transform().position();
    const Vec3 f = walker.transform().forward();
    // Signed angle from the heading to the zone, positive to the right (clockwise from above).
    const float angle =
        std::atan2(f.z * to.x - f.x * to.z, f.x * to.x + f.z * to.z) * 180 / std::numbers::pi_v<float>;
    hands.axis("steer", std::round(std::clamp(angle / 25, -1.0f, 1.0f) * 32) / 32);
    hands.hold("throttle", std::abs(angle) < 60);
    hands.hold("brake", false);
}

void TutorialPlayer::lessons(World& w, Hands& hands, Tutorial& t) {
    Vehicle* vehicle = DrivingKit::find(w)->activeVehicle();
    const float speed = vehicle->forwardSpeed();
    const Vec3 ahead = vehicle->transform().position() + vehicle->transform().forward() * 20;
    const Vec2 aim = ground(ahead);
    // Which lesson the tutorial offers now: the first lesson button besides the gas that is usable.
    if (interactable(t, 4) && !interactable(t, 1)) {
        doing_ = "tapping the camera button";
        hands.letGo();
        if (std::abs(speed) < GroundDriver::kStandstill) {
            if (auto& camera = t.DroneControllerButton[4]) {
                hands.tap(camera->object());
            }
        } else {
            driver_.stop(hands, *vehicle);
        }
        return;
    }
    if (interactable(t, 3) && !interactable(t, 2) && !lessonDone(t, 1)) {
        doing_ = "braking";
        hands.hold("throttle", false);
        hands.hold("brake", true);
        return;
    }
    if (speed < kLessonSpeed - 1.5f) {
        doing_ = "gaining speed";
        driver_.drive(w, hands, *vehicle, aim, kLessonSpeed + 2);
        return;
    }
    float steer = 0;
    if (interactable(t, 1) && !lessonDone(t, 2)) {
        doing_ = "steering left";
        steer = -0.5f;
    } else if (interactable(t, 2) && !lessonDone(t, 3)) {
        doing_ = "steering right";
        steer = 0.5f;
    } else {
        doing_ = "driving on";
    }
    hands.hold("throttle", speed < kLessonSpeed + 2);
    hands.hold("brake", false);
    hands.axis("steer", steer);
}

} // namespace furrow::app

namespace furrow::app {

void TutorialPlayer::flightLessons(World& w, Hands& hands, Tutorial& t) {
    // Each lesson's input, pressed for one frame once the drone is up: up, yaw left and right,
    // down, forward, back; the lessons' flags are onetime[0..4], back has none.
    static constexpr std::string_view kInputs[] = {
        furrowdale::aircraft::kRise, furrowdale::aircraft::kYawLeft, furrowdale::aircraft::kYawRight,
        furrowdale::aircraft::kSink, furrowdale::aircraft::kForward, furrowdale::aircraft::kBack};
    for (std::string_view input : kInputs) {
        hands.hold(input, false);
    }
    if (!DronePlayer::holdCruiseHeight(w, hands) || !t.HelicoptertcontrollerScreipt) {
        doing_ = "waiting for the drone";
        return;
    }
    const auto& heli = *t.HelicoptertcontrollerScreipt;
    if (!heli._takeOff || heli.transform().position().y < DronePlayer::kCruiseHeight - 1) {
        doing_ = "taking off for the lessons";
        return;
    }
    if (pressedLast_) {
        pressedLast_ = false; // let go for a frame, so the next press is a new one
        return;
    }
    for (std::size_t i = 0; i < std::size(kInputs); ++i) {
        const bool done = i < 5 ? lessonDone(t, i) : !flightLessonsPending(t);
        if (interactable(t, i) && !done) {
            doing_ = "flight lesson " + std::string(kInputs[i]);
            hands.hold(kInputs[i], true);
            pressedLast_ = true;
            return;
        }
    }
    doing_ = "waiting for the next lesson";
}

} // namespace furrow::app
