/*
 * Writes contact events as text lines and builds the objects the physics tests run on. A recorder
 * formats what it hears and appends it to the ContactLog kept as class state of its world. The
 * fixture reads that same log back, picked by receiver or by step, so tests compare plain strings.
 */
#include "PhysicsTestSupport.h"

#include "engine/core/TypeRegistry.h"

#include <algorithm>
#include <sstream>

namespace furrow::physicstest {

FURROW_TYPE(ContactRecorder) {}

void ContactRecorder::note(const char* what, const Collider& other) {
    auto* physics = PhysicsWorld::find(world());
    std::ostringstream line;
    // linesOf splits this line on whitespace, so a receiver whose name holds a space would not be
    // found.
    line << physics->steps() << ' ' << object().name() << ' ' << what << ' ' << other.object().name();
    world().classState<ContactLog>().lines.push_back(line.str());
}

void ContactRecorder::noteCollision(const char* what, const Collision& c) {
    // The collider is dereferenced here, so the collision must name one, on exit too.
    note(what, *c.collider);
    world().classState<ContactLog>().collisions.push_back(c);
}

PhysicsTest::PhysicsTest() : physics(PhysicsWorld::install(world)), scene(world.startEmptyScene("physics")) {
    world.log().setEcho(false);
}

Object& PhysicsTest::object(const std::string& name, Vec3 position, Object* parent) {
    Object& o = scene.createObject(name, parent);
    // The position is relative to the parent when there is one.
    o.transform().setLocalPosition(position);
    return o;
}

Object& PhysicsTest::staticBox(const std::string& name, Vec3 position, Vec3 size, bool trigger) {
    Object& o = object(name, position);
    auto* box = o.addComponent<BoxCollider>();
    box->setSize(size);
    box->setTrigger(trigger);
    return o;
}

Object& PhysicsTest::ball(const std::string& name, Vec3 position, float radius, bool gravity) {
    Object& o = object(name, position);
    auto* rb = o.addComponent<Rigidbody>();
    rb->useGravity = gravity;
    o.addComponent<SphereCollider>()->setRadius(radius);
    return o;
}

namespace {
std::vector<std::string> filtered(const std::vector<std::string>& all, auto&& keep) {
    std::vector<std::string> out;
    std::copy_if(all.begin(), all.end(), std::back_inserter(out), keep);
    std::sort(out.begin(), out.end());
    return out;
}
} // namespace

std::vector<std::string> PhysicsTest::linesOf(const std::string& receiver) const {
    auto& all = const_cast<World&>(world).classState<ContactLog>().lines;
    std::vector<std::string> out;
    for (const auto& l : all) {
        std::istringstream in(l);
        std::string step, who;
        in >> step >> who;
        if (who == receiver) {
            out.push_back(l);
        }
    }
    return out;
}

std::vector<std::string> PhysicsTest::linesAt(long step) const {
    auto& all = const_cast<World&>(world).classState<ContactLog>().lines;
    // The trailing space keeps step 1 from matching "17 ball trigger-enter zone".
    std::string prefix = std::to_string(step) + " ";
    return filtered(all, [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

void expectNear(Vec3 a, Vec3 b, float eps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

} // namespace furrow::physicstest
