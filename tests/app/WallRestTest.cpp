// A tractor driven into the barn and left resting against its wall, in the game's own level 2:
// the contact that goes on is one collision, however long the tractor rests there.
#include "LevelRun.h"

#include "engine/input/InputState.h"
#include "engine/ui/Image.h"
#include "game/fieldwork/CollisionDamage.h"

namespace furrow::apptest {
namespace {

TEST(WallRest, ATractorRestingAgainstTheBarnTakesOneCollisionsDamage) {
    LevelRun r(2, [](IntStore& s) { s.set(prefs::clear, 2); });
    ASSERT_TRUE(r.game->started());
    furrowdale::GameLogic& g = r.logic();
    for (int i = 0; i < 5; ++i) {
        r.frame();
    }
    Object* driven = nullptr;
    for (const auto& v : r.at("Vehicles").children()) {
        if (v->activeInHierarchy()) {
            driven = v.get();
        }
    }
    ASSERT_NE(driven, nullptr) << "the level drives one of its vehicles";
    Object& tractor = *driven;

    // Three metres from the barn's east wall (x = -19), facing it.
    tractor.transform().setPosition({-16, 0.6f, -10});
    tractor.transform().setRotation(Quat::angleAxis(-90, Vec3::up()));
    for (int i = 0; i < 15; ++i) {
        r.frame();
    }
    ASSERT_FLOAT_EQ(g.DamageImage->fillAmount, 0.0f) << "settled without touching anything";

    InputState& input = InputState::install(*r.w);
    input.hold("throttle", InputSource::Script, "test");
    for (int i = 0; i < 90; ++i) {
        r.frame();
    }
    input.release("throttle", InputSource::Script, "test");
    ASSERT_NEAR(g.DamageImage->fillAmount, furrowdale::kDamagePerCollision, 1e-5f)
        << "drove into the wall once, x = " << tractor.transform().position().x;

    // Resting against it with no input for fifteen seconds.
    for (int i = 0; i < 450; ++i) {
        r.frame();
    }
    EXPECT_NEAR(g.DamageImage->fillAmount, furrowdale::kDamagePerCollision, 1e-5f);
    EXPECT_LT(tractor.transform().position().x, -16.5f) << "still at the wall";
}

} // namespace
} // namespace furrow::apptest
