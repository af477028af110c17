/*
 * Covers an object that leaves its scene while that scene is still waking its objects. The source
 * builds a keeper as the first root, followed by two probes whose journal lines show whether they
 * were awoken. The keeper's awake moves it to the persistent scene, which shortens the list of
 * roots in the middle of the wake-up.
 */
#include "CoreTestTypes.h"

#include "engine/core/TypeRegistry.h"

#include <gtest/gtest.h>

using namespace furrow;
using namespace furrow::coretest;

namespace {

// Keeps its own object across scene changes as soon as it wakes.
class CoreTestKeeper : public Behaviour {
  protected:
    void awake() override { world().keepAcrossScenes(object()); }
};

FURROW_TYPE(CoreTestKeeper) {}

class KeeperFirstSource final : public SceneSource {
  public:
    struct Prepared final : PreparedScene {};
    std::unique_ptr<PreparedScene> prepare(const std::string&, std::vector<std::string>&) const override {
        return std::make_unique<Prepared>();
    }
    bool build(PreparedScene&, Scene& scene, std::vector<std::string>&) const override {
        // The keeper has to come first: its departure shifts the roots behind it, and a walk by
        // index over the live list would then skip A.
        scene.createObject("Keeper").addComponent<CoreTestKeeper>();
        for (const char* name : {"A", "B"}) {
            scene.createObject(name).addComponent<CoreTestProbe>()->label = name;
        }
        return true;
    }
};

} // namespace

TEST(KeepAcrossScenes, FromAwakeItLeavesTheOtherRootsToWake) {
    World w;
    w.setSceneSource(std::make_shared<KeeperFirstSource>());
    ASSERT_TRUE(w.loadScene("one"));
    w.frame(0.01f);
    EXPECT_EQ(journal(w), (std::vector<std::string>{"A:awake", "A:enable", "B:awake", "B:enable"}));
    EXPECT_NE(w.persistentScene().findPath("Keeper"), nullptr);
    // A and B remain; the keeper now counts among the persistent scene's roots.
    EXPECT_EQ(w.activeScene().roots().size(), 2u);
}
