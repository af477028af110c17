#include "PlayTestWorld.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/play/ImplementRoute.h"
#include "game/play/LoadRestart.h"
#include "game/play/SharedFlags.h"

#include <gmock/gmock.h>

namespace furrowdale::playtest {

// Stand-ins for a vehicle's carrier component and the implement it points at.
class PlayTestImplement : public furrow::Behaviour {
  public:
    // Records the operations that really ran, in order, so a refused call can be told from one
    // that ran and reported false.
    std::vector<std::string> calls;
    void Lower() { calls.push_back("Lower"); }
    // The int parameter is the point: callImplement passes only a name, so this operation is
    // registered yet must be refused.
    void Raise(int) { calls.push_back("Raise"); }
};
class PlayTestCarrier : public furrow::Behaviour {
  public:
    // Held as a Ref because the test destroys the implement while the carrier still points at it,
    // and the link must then count as empty.
    furrow::Ref<PlayTestImplement> link;
};

// Registration makes the operations reachable by text. The strings here and in the carrier's block
// must match the ones the route test passes.
FURROW_TYPE(PlayTestImplement) {
    t.op("Lower", &PlayTestImplement::Lower);
    t.op("Raise", &PlayTestImplement::Raise);
}
FURROW_TYPE(PlayTestCarrier) {
    t.field("link", &PlayTestCarrier::link);
}

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

TEST(PlayAttach, TheImplementRouteRunsTheOperationOnlyWhenEveryLinkIsThere) {
    PlayTestWorld t;
    furrow::Scene& scene = t.w.startEmptyScene("Yard");
    furrow::Object& vehicle = scene.createObject("Tractor");
    furrow::Object& plough = scene.createObject("Plough");
    auto* implement = plough.addComponent<PlayTestImplement>();
    // The first string names the component type to find on the vehicle, the second the field on it
    // that leads to the implement.
    const ImplementRoute route{"PlayTestCarrier", "link"};

    EXPECT_FALSE(callImplement(route, nullptr, "Lower"));
    EXPECT_FALSE(callImplement(route, &vehicle, "Lower")); // no carrier
    auto* carrier = vehicle.addComponent<PlayTestCarrier>();
    EXPECT_FALSE(callImplement(route, &vehicle, "Lower")); // carrier with an empty link
    carrier->link = implement;
    EXPECT_TRUE(callImplement(route, &vehicle, "Lower"));
    // Exactly one entry also proves that the three refused calls before the link was set ran
    // nothing.
    EXPECT_THAT(implement->calls, ElementsAre("Lower"));
    EXPECT_FALSE(callImplement(route, &vehicle, "Raise")); // takes an argument
    EXPECT_FALSE(callImplement(route, &vehicle, "Spin"));
    // A wrong field name and an unknown type name are ordinary failures: both return false, just
    // like a missing carrier.
    EXPECT_FALSE(callImplement({"PlayTestCarrier", "nothing"}, &vehicle, "Lower"));
    EXPECT_FALSE(callImplement({"NoSuchType", "link"}, &vehicle, "Lower"));
    plough.destroy();
    // The check comes one frame after destroy(), so the object's removal has been processed by
    // then.
    t.w.frame(0.02f);
    EXPECT_FALSE(callImplement(route, &vehicle, "Lower")); // the implement is gone
}

TEST(PlayAttach, AttachAndDetachWithoutAnImplementRouteLeaveTheLevelAlone) {
    for (bool drone : {true, false}) {
        SCOPED_TRACE(drone ? "drone: no player vehicle" : "tractor without an implement route");
        PlayTestWorld t;
        // Level 14 is played in scene "4" and level 2 in scene "2", so the stored level and the
        // loaded scene agree in both cases.
        t.prefs().set(prefs::LevelReal, drone ? 14 : 2);
        GameLogic& g = t.load(drone ? "4" : "2");
        EXPECT_EQ(t.kit->activeObject() != nullptr, !drone);
        // The buttons and the zone are switched on by hand, so the clicks have something to hit
        // and an unwanted hide would be seen below.
        t.at(ui::kAttach).setActive(true);
        t.at(ui::kDetach).setActive(true);
        t.at("DetachZone").setActive(true);
        ASSERT_TRUE(t.click(ui::kAttach));
        ASSERT_TRUE(t.click(ui::kDetach));
        EXPECT_TRUE(t.shown(ui::kDetach));
        EXPECT_TRUE(t.at("DetachZone").getComponent<furrow::BoxCollider>()->enabled());
        // Called directly, with no wait: it switches off the attach zone's collider even though
        // the clicks before it changed nothing.
        g.DelayTurnOff();
        EXPECT_FALSE(t.at("AttachZone").getComponent<furrow::BoxCollider>()->enabled());
    }
}

TEST(PlayObjective, TheCloseButtonAndTheDelayedRequests) {
    PlayTestWorld t;
    t.prefs().set(prefs::LevelReal, 2);
    GameLogic& g = t.load("2");
    // Shown first, so that the check below proves the close button hides it along with the panel.
    t.at(ui::kAttach).setActive(true);
    ASSERT_TRUE(t.click(ui::kObjectiveClose));
    EXPECT_FALSE(t.shown(ui::kObjective));
    EXPECT_FALSE(t.shown(ui::kAttach));
    EXPECT_FALSE(g.CanvasAnimator->enabled());

    t.at(ui::kObjective).setActive(true);
    g.ObjectivePanelCloseLater();
    // The two runs bracket the delay: still open after 10.4 s, closed by 10.6 s.
    t.run(10.4f);
    EXPECT_TRUE(t.shown(ui::kObjective));
    t.run(0.2f);
    EXPECT_FALSE(t.shown(ui::kObjective));
}

TEST(PlayObjective, TheWorkingRequestClosesAfter30sEvenWhenTheFieldFinishesFirst) {
    struct Case {
        const char* what;
        // Sets onceTime before the request instead of 5 s after it. Only the early value stops the
        // close, so the flag counts at the moment of the request, not when the delay ends.
        bool finishedBefore;
        bool closes;
    } cases[] = {{"field finished 5 s later", false, true}, {"field already finished", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlayTestWorld t;
        t.prefs().set(prefs::LevelReal, 2);
        GameLogic& g = t.load("2");
        auto& field = t.w.classState<combinerScriptFlags>();
        field.onceTime = c.finishedBefore;
        g.ObjectivePanelCloseWhileWorking();
        t.run(5.0f);
        field.onceTime = true;
        // 5.0 + 24.9 = 29.9 s since the request, so the panel is still open in both cases; the
        // next 0.2 s passes the 30 s mark.
        t.run(24.9f);
        EXPECT_TRUE(t.shown(ui::kObjective));
        t.run(0.2f);
        EXPECT_EQ(t.shown(ui::kObjective), !c.closes);
    }
}

TEST(PlayObjective, AutoAttachClosesThePanelOnEveryThirdLevel) {
    struct Case {
        int level;
        bool closes;
    } cases[] = {{9, true}, {10, false}, {3, true}, {14, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        PlayTestWorld t;
        t.prefs().set(prefs::LevelReal, c.level);
        // No frame runs between the call and the check, so the close must be immediate. Levels 9
        // and 3 divide by three; 10 and 14 do not.
        t.load(std::to_string(level::sceneNumberOf(c.level))).ObjectivePanelCloseOnThirdLevels();
        EXPECT_EQ(t.shown(ui::kObjective), !c.closes);
    }
}

// A kinematic carrier with LoadRestart that the test slides along x through tagged zones.
struct PickupYard {
    // Declaration order matters: scene is initialised from t, and effect and carrier from scene,
    // so moving one of them up would use a member before it is built.
    PlayTestWorld t;
    furrow::Scene& scene = t.w.startEmptyScene("Pickups");
    furrow::Object& effect = scene.createObject("Effect");
    furrow::Object& carrier = scene.createObject("Carrier");
    LoadRestart* pickups = nullptr;
    furrow::Rigidbody* body = nullptr;

    PickupYard() {
        // The template starts inactive, so a test can tell that a pickup switched it on.
        effect.setActive(false);
        carrier.addComponent<furrow::BoxCollider>();
        body = carrier.addComponent<furrow::Rigidbody>();
        // Without gravity the carrier stays at the height of the zones, which all sit at y = 0.
        body->useGravity = false;
        pickups = carrier.addComponent<LoadRestart>();
        pickups->EffectPArticle = &effect;
    }
    // Returns a plain reference. A test that expects the zone to be destroyed keeps a Ref instead,
    // which can be tested after the object is gone.
    furrow::Object& zone(const std::string& name, const std::string& tag, float x, bool trigger = true) {
        furrow::Object& o = scene.createObject(name);
        o.setTag(tag);
        o.transform().setPosition({x, 0, 0});
        o.addComponent<furrow::BoxCollider>()->setTrigger(trigger);
        return o;
    }
    // Moves at 5 m/s along x for `seconds`.
    void slide(float seconds) {
        // Kinematic, so that only the positions set below move the body. The finish test does not
        // call slide and drives the body by velocity.
        body->isKinematic = true;
        // A slide of 0.6 s makes about 30 steps of 0.1 m, so the first one ends near x = 3 and the
        // second near x = 6.
        for (float s = 0; s < seconds; s += 0.02f) {
            carrier.transform().setPosition(carrier.transform().position() + furrow::Vec3{0.1f, 0, 0});
            t.w.frame(0.02f);
        }
    }
    // Looks only at root objects with the exact name "Effect", so the template is counted too.
    int copies() {
        int n = 0;
        for (const auto& r : scene.roots()) {
            n += r->name() == "Effect" ? 1 : 0;
        }
        return n;
    }
};

TEST(PlayPickups, CoinsAndFuelPlayTheEffectAndGoWhileNothingIsStored) {
    PickupYard y;
    furrow::Object& coin = y.zone("Coin", "coins", 3);
    furrow::Object& can = y.zone("Can", "fUEL", 6);
    furrow::Ref<furrow::Object> coinRef = coin, canRef = can;
    y.slide(0.6f);
    EXPECT_FALSE(coinRef);
    EXPECT_TRUE(canRef);
    ASSERT_TRUE(y.pickups->EffectPArticleTemp);
    // Keeps hold of the first copy, because the next pickup puts its own copy into
    // EffectPArticleTemp.
    furrow::Ref<furrow::Object> first = y.pickups->EffectPArticleTemp;
    EXPECT_NEAR(first->transform().position().x, 3, 1e-4f);
    EXPECT_TRUE(y.effect.activeSelf()); // the template itself is switched on in place
    y.slide(0.6f);
    EXPECT_FALSE(canRef);
    EXPECT_TRUE(first); // the first copy stays
    EXPECT_NE(y.pickups->EffectPArticleTemp.get(), first.get());
    EXPECT_NEAR(y.pickups->EffectPArticleTemp->transform().position().x, 6, 1e-4f);
    EXPECT_EQ(y.copies(), 3); // the template and two copies
    EXPECT_FALSE(y.t.prefs().has(prefs::coins));
}

TEST(PlayPickups, ACheckpointIsLoggedByNameAndGoes) {
    PickupYard y;
    furrow::Ref<furrow::Object> gate = y.zone("Gate 2", "CheckPoint", 3);
    // Takes the lines logged during setup out of the way, so the check below sees only what the
    // slide logged.
    y.t.w.log().takeNew();
    y.slide(0.6f);
    EXPECT_FALSE(gate);
    EXPECT_THAT(y.t.w.log().takeNew(), Contains("colGate 2"));
    EXPECT_TRUE(y.pickups->EffectPArticleTemp);
}

TEST(PlayPickups, TheFinishPointAndABarrierStopTheCarrierWhereItIs) {
    for (bool barrier : {false, true}) {
        SCOPED_TRACE(barrier ? "barrier" : "finish point");
        PickupYard y;
        // The finish point is a trigger and the barrier a solid collider, so the two cases cover
        // both kinds of contact.
        y.zone("Stop", barrier ? "Barrier" : "Finish_Point", 3, !barrier);
        y.body->setVelocity({5, 0, 0});
        y.body->setAngularVelocity({0, 1, 0});
        // At 5 m/s a frame covers 0.1 m, so 40 frames allow 4 m, enough to reach the stop at x =
        // 3. The loop ends as soon as the carrier's collider goes off.
        for (int i = 0; i < 40 && y.carrier.getComponent<furrow::BoxCollider>()->enabled(); ++i) {
            y.t.w.frame(0.02f);
        }
        ASSERT_FALSE(y.carrier.getComponent<furrow::BoxCollider>()->enabled());
        EXPECT_EQ(y.body->constraints(), furrow::FreezePosition);
        const furrow::Vec3 at = y.carrier.transform().position();
        // Half a second at the old speed would be 2.5 m, so staying within a millimetre shows that
        // the motion has really ended.
        y.t.run(0.5f);
        EXPECT_NEAR(furrow::distance(y.carrier.transform().position(), at), 0, 1e-3f);
    }
}

} // namespace
} // namespace furrowdale::playtest
