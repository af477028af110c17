/*
 * Checks what a raycast reports: the nearest collider, its body, the point, normal and distance,
 * with triggers seen or ignored. It also covers mesh colliders, from a quad given directly or by
 * name to meshes that are refused with a log message. The last test moves, resizes and destroys
 * static colliders and casts again, often with no step between, so a query has to see pending
 * changes itself.
 */
#include "PhysicsTestSupport.h"

#include <memory>

using namespace furrow;
using namespace furrow::physicstest;

TEST_F(PhysicsTest, RaycastFindsTheNearestColliderAndCanLookThroughTriggers) {
    Object& wall = staticBox("wall", {0, 0, 10}, {4, 4, 1});
    Object& zone = staticBox("zone", {0, 0, 5}, {4, 4, 1}, true);

    // The direction has length 2, yet the distance comes back in metres: the zone's near face is
    // at 5 - 0.5 = 4.5.
    auto hit = physics.raycast({0, 0, 0}, {0, 0, 2});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object(), &zone);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);

    // With triggers ignored the ray passes the zone and meets the wall's near face at 10 - 0.5 =
    // 9.5.
    auto solid = physics.raycast({0, 0, 0}, {0, 0, 1}, 100, QueryTriggers::Ignore);
    ASSERT_TRUE(solid);
    EXPECT_EQ(solid->collider, wall.getComponent<BoxCollider>());
    EXPECT_EQ(solid->rigidbody, nullptr);
    expectNear(solid->point, {0, 0, 9.5f});
    expectNear(solid->normal, {0, 0, -1});

    EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}, 9, QueryTriggers::Ignore)) << "out of reach";
    EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 1, 0}));
    // A direction of zero length gives no hit.
    EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 0}));
}

TEST_F(PhysicsTest, RaycastNamesTheColliderOfABodyItHit) {
    Object& cart = object("cart", {0, 0, 0});
    auto* rb = cart.addComponent<Rigidbody>();
    rb->useGravity = false;
    object("front", {0, 0, 2}, &cart).addComponent<BoxCollider>();
    Object& back = object("back", {0, 0, -2}, &cart);
    back.addComponent<SphereCollider>();
    // Falls on the tail end of the cart: the sphere at z = -2 is hit at its top, y = 0.5, while
    // the box at z = 2 is out of the way.
    auto hit = physics.raycast({0, 5, -2}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, back.getComponent<SphereCollider>());
    EXPECT_EQ(hit->rigidbody, rb);
    EXPECT_NEAR(hit->point.y, 0.5f, 1e-3f);
}

TEST_F(PhysicsTest, MeshCollidersAreStaticGroundAndBadMeshesAreReported) {
    auto quad = std::make_shared<TriangleMesh>();
    quad->vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    // This winding makes both triangles face up: for 0, 2, 1 the edges (10, 0, 10) and (10, 0, 0)
    // have a cross product along +y.
    quad->indices = {0, 2, 1, 0, 3, 2};
    Object& ground = object("ground", {0, 1, 0});
    ground.transform().setLocalScale({2, 1, 2});
    ground.addComponent<MeshCollider>()->setMesh(quad);

    // x = 8 and z = 8 lie outside the unscaled quad, which ends at 5, but inside the scaled one,
    // which ends at 10.
    auto hit = physics.raycast({8, 5, 8}, {0, -1, 0});
    ASSERT_TRUE(hit) << "scaled to 20 x 20";
    EXPECT_NEAR(hit->point.y, 1.0f, 1e-3f);
    expectNear(hit->normal, {0, 1, 0});

    Object& b = ball("ball", {0, 3, 0}, 0.5f, true);
    steps(100);
    EXPECT_NEAR(b.transform().position().y, 1.5f, 0.02f) << "rests on the mesh";

    auto broken = std::make_shared<TriangleMesh>();
    broken->vertices = {{0, 0, 0}, {1, 0, 0}};
    // Index 5 points past the two vertices, so this mesh must be refused and named in the log.
    broken->indices = {0, 1, 5};
    object("rubble", {}).addComponent<MeshCollider>()->setMesh(broken);
    Object& cart = object("cart", {20, 0, 0});
    // The quad itself is good; it is the Rigidbody on the same object that makes this collider an
    // error.
    cart.addComponent<Rigidbody>();
    cart.addComponent<MeshCollider>()->setMesh(quad);
    steps(1);
    auto logged = world.log().recent();
    auto has = [&](const std::string& part) {
        return std::any_of(logged.begin(), logged.end(),
                           [&](const std::string& l) { return l.find(part) != l.npos; });
    };
    EXPECT_TRUE(has("MeshCollider on 'rubble': its mesh cannot be used: index 5 is past its 2 vertices"));
    EXPECT_TRUE(has("MeshCollider on 'cart' is under the Rigidbody on 'cart'"));
}

TEST_F(PhysicsTest, MeshNamesResolveThroughTheLookup) {
    auto quad = std::make_shared<TriangleMesh>();
    quad->vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    quad->indices = {0, 2, 1, 0, 3, 2};
    physics.setMeshLookup([&](const std::string& name) { return name == "meadow" ? quad : nullptr; });
    object("ground", {}).addComponent<MeshCollider>()->mesh.name = "meadow";
    object("hole", {20, 0, 0}).addComponent<MeshCollider>()->mesh.name = "nowhere";
    // No step has run yet, so the names must be resolved by the time of the first query.
    EXPECT_TRUE(physics.raycast({0, 5, 0}, {0, -1, 0}));
    EXPECT_FALSE(physics.raycast({20, 5, 0}, {0, -1, 0}));
}

// Static colliders are looked at only when something moved them or a setter ran; each of those
// paths must still reach Bullet by the next query.
TEST_F(PhysicsTest, StaticCollidersFollowMovesOfThemselvesOrAnAncestorAndSetterChanges) {
    Object& field = object("field");
    Object& row = object("row", {}, &field);
    Object& piece = staticBox("piece", {0, 0, 5}, {4, 4, 1});
    piece.setParent(&row, false);
    piece.transform().setLocalPosition({0, 0, 5});
    // Gives -1 when nothing is hit. Triggers are ignored, so turning the box into one also reads
    // as -1.
    auto distance = [&] {
        auto hit = physics.raycast({0, 0, 0}, {0, 0, 1}, 100, QueryTriggers::Ignore);
        return hit ? hit->distance : -1.0f;
    };
    steps(1);
    EXPECT_NEAR(distance(), 4.5f, 1e-3f);

    field.transform().setPosition({0, 0, 5}); // two levels up
    // 5 from the field plus 5 from the piece, less the half depth 0.5, with no step in between.
    EXPECT_NEAR(distance(), 9.5f, 1e-3f);
    steps(1);
    piece.transform().setLocalPosition({0, 0, 2});
    steps(1);
    // 5 from the field plus 2 from the piece, less 0.5.
    EXPECT_NEAR(distance(), 6.5f, 1e-3f);

    auto* box = piece.getComponent<BoxCollider>();
    // The centre stays at z = 7 and the half depth grows to 1.5, so the near face comes to 5.5.
    box->setSize({4, 4, 3});
    EXPECT_NEAR(distance(), 5.5f, 1e-3f);
    // Shifts the box within its object: 7 + 1 - 1.5 = 6.5.
    box->setCenter({0, 0, 1});
    EXPECT_NEAR(distance(), 6.5f, 1e-3f);
    box->setTrigger(true);
    EXPECT_FLOAT_EQ(distance(), -1.0f);

    // Moved, changed and then gone before the next step.
    Object& other = staticBox("other", {0, 0, 3}, {4, 4, 1});
    steps(1);
    other.transform().setPosition({0, 0, 4});
    other.getComponent<BoxCollider>()->setSize({2, 2, 2});
    other.destroy();
    steps(2);
    // The piece is still a trigger, so -1 also shows that the destroyed box left nothing behind to
    // hit.
    EXPECT_FLOAT_EQ(distance(), -1.0f);
}
