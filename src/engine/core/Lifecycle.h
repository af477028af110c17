#pragma once
// Internal to the core: the one place that moves objects and components between dormant, live
// and destroyed, and calls their lifecycle hooks in order.

namespace furrow {

class Behaviour;
class Component;
class Object;

class Lifecycle {
  public:
    // Brings the subtree's active-in-hierarchy state in line with its flags and its scene, calling
    // awake / onEnable for what became live and onDisable (and ending sequences) for what stopped.
    static void refresh(Object& object);
    // Enabled flag or object state changed for one component.
    static void refresh(Component& component);
    // Ends a subtree now: onDisable where live, onDestroy where awoken, handles emptied, children
    // before parents. The caller frees the memory.
    static void teardown(Object& object);
    static void teardown(Component& component);

  private:
    static void goLive(Component& c);
    static void goDormant(Component& c);
};

} // namespace furrow
