#pragma once

namespace furrow {

class Scene;
class World;

// An engine service that takes part in the frame (physics, animation, camera, rendering, input).
// Each hook is one phase of World::frame(); systems of one phase run by ascending order.
class WorldSystem {
  public:
    virtual ~WorldSystem() = default;
    virtual void input(World&) {}
    // One physics step, after every behaviour's fixedUpdate; contact events are sent from here.
    virtual void physicsStep(World&, float /*step*/) {}
    virtual void animate(World&, float /*deltaTime*/) {}
    virtual void render(World&) {}
    virtual void sceneEnding(World&, Scene&) {}
    virtual void sceneStarted(World&, Scene&) {}
};

} // namespace furrow
