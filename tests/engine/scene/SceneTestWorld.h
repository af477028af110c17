#pragma once

#include "engine/core/World.h"
#include "engine/scene/SceneFileSource.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace furrow::test {

inline const std::string kValidContent = FURROW_FIXTURES "/scenes/valid";
inline const std::string kFaultyContent = FURROW_FIXTURES "/scenes/faulty";
// How messages name the fixture files.
inline const std::string kValidShown = "tests/fixtures/scenes/valid";
inline const std::string kFaultyShown = "tests/fixtures/scenes/faulty";

// A world reading scenes from one fixture folder, with the assets the fixtures name.
struct SceneTestWorld {
    explicit SceneTestWorld(const std::string& content) {
        world.log().setEcho(false);
        world.assets().add("sprite", "star");
        world.setSceneSource(std::make_shared<SceneFileSource>(content));
    }

    // Loads and switches to the scene; the test fails if that did not happen.
    Scene& load(const std::string& name) {
        EXPECT_TRUE(world.loadScene(name)) << name;
        world.frame(0.02f);
        EXPECT_EQ(world.activeSceneName(), name);
        return world.activeScene();
    }

    World world;
};

} // namespace furrow::test
