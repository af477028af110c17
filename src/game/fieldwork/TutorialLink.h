#pragma once
// The field work's way to the scene's tutorial controller. The tutorial is its own subsystem and
// is reached by its registered names (type "Tutorial", its fields and operations), so a scene
// without one, or a build without the class, runs the field work the same, every call skipped.

#include "engine/core/Ref.h"

#include <string_view>

namespace furrow {
class Component;
class World;
} // namespace furrow

namespace furrowdale {

class TutorialLink {
  public:
    TutorialLink() = default;
    explicit TutorialLink(furrow::Component* tutorial) : tutorial_(tutorial) {}

    // The scene's tutorial controller, if it has one.
    static TutorialLink find(furrow::World& world);

    furrow::Component* get() const { return tutorial_.get(); }
    bool present() const { return static_cast<bool>(tutorial_); }
    // Its IsItTutorial: a tutorial is running now.
    bool running() const;
    // One of its boolean fields (IsItTutorialforDrone); false without a tutorial or such a field.
    bool flag(std::string_view name) const;
    // Runs one of its no-argument operations.
    void call(std::string_view operation) const;
    // Shows or hides the object behind one of its reference fields (tutorialImg,
    // DeattachytutorialObj).
    void setShown(std::string_view field, bool shown) const;

  private:
    furrow::Ref<furrow::Component> tutorial_;
};

} // namespace furrowdale
