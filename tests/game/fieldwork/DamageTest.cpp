// Collision damage of the driven vehicles: the 20th collision offers the respawn once, and which
// class re-arms its offer when.
#include "FieldTestWorld.h"

#include "game/fieldwork/TransportTruck.h"

namespace furrowdale::fieldtest {
namespace {

using namespace playtest::ui;

// Knocks the rock against the tractor: one collision enter per call.
void bump(FieldTestWorld& t) {
    furrow::Object& rock = t.at("Rock");
    rock.transform().setPosition(t.tractor().transform().position() + furrow::Vec3{0, 0, 0.6f});
    t.w.frame(t.frameSeconds);
    rock.transform().setPosition({30, 0.5f, -40});
    rock.getComponent<furrow::Rigidbody>()->setVelocity({});
    t.w.frame(t.frameSeconds);
}

TEST(CollisionDamage, TheTwentiethCollisionOffersTheRespawnOnceUntilPlayContinues) {
    FieldTestWorld t;
    t.startLevel(2, "2");
    for (int i = 0; i < 19; ++i) {
        bump(t);
    }
    EXPECT_NEAR(t.fill(kDamage), 0.95f, 1e-5f);
    EXPECT_FALSE(t.shown(kRespawn));

    bump(t);
    EXPECT_FLOAT_EQ(t.fill(kDamage), 1.0f);
    EXPECT_TRUE(t.shown(kRespawn));
    EXPECT_EQ(t.prefs().get(prefs::RespawnPref), prefs::kRespawnWrecked);
    EXPECT_TRUE(TractorAddOnScript::flags(t.w).oncetime2);

    // The panel put away by other means: further collisions do not offer it again.
    GameLogic& g = t.logic();
    t.at(kRespawn).setActive(false);
    g.OnceBoolOfReswpawn = false;
    t.tractor().setActive(true);
    bump(t);
    EXPECT_FALSE(t.shown(kRespawn));

    // A continue empties the bar and re-arms the offer.
    g.OnceBoolOfReswpawn = true;
    t.prefs().set(prefs::RespawnPref, prefs::kRespawnWrecked);
    g.BackToGame();
    EXPECT_FLOAT_EQ(t.fill(kDamage), 0.0f);
    EXPECT_FALSE(TractorAddOnScript::flags(t.w).oncetime2);
    for (int i = 0; i < 20; ++i) {
        bump(t);
    }
    EXPECT_TRUE(t.shown(kRespawn));
}

TEST(CollisionDamage, OnlyTheTractorReArmsItsOfferWhenTheSceneStarts) {
    FieldTestWorld t;
    TractorAddOnScript::flags(t.w).oncetime2 = true;
    TransportTruck::flags(t.w).oncetime2 = true;
    t.startLevel(2, "2");
    EXPECT_FALSE(TractorAddOnScript::flags(t.w).oncetime2);
    EXPECT_TRUE(TransportTruck::flags(t.w).oncetime2) << "cleared only by a continue";
    EXPECT_FLOAT_EQ(t.fill(kDamage), 0.0f);
}

TEST(TransportTruck, AsksForTheObjectivePanelToCloseAfterEightSecondsAndClearsAtTheFinish) {
    FieldTestWorld t;
    t.prefs().set(prefs::coins, 0);
    GameLogic& g = t.startLevel(2, "2");
    // The truck's companion on the tractor's body, in place of the tractor's own.
    t.addOn().setEnabled(false);
    auto* truck = t.tractor().addComponent<TransportTruck>();
    truck->gamemangager = &g;
    t.at(kObjective).setActive(true);
    t.run(8.0f + 10.4f);
    EXPECT_TRUE(t.shown(kObjective));
    t.run(0.2f);
    EXPECT_FALSE(t.shown(kObjective)) << "18.5 s after the start";

    t.combiner().setEnabled(false);
    t.at("LastDes").setActive(true);
    t.moveTo(at::kFinish);
    EXPECT_EQ(t.prefs().get(prefs::coins), 100);
}

} // namespace
} // namespace furrowdale::fieldtest
