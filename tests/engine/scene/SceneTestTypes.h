#pragma once
// Small component types for the scene loader tests, registered in SceneTestTypes.cpp.

#include "engine/core/Behaviour.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace furrow::test {

struct SceneTestCounter : Behaviour {
    int count = 0;
    float rate = 0;
    std::string label;
    void Add(int n) { count += n; }
    void Reset() { count = 0; }
};

struct SceneTestMover : Behaviour {
    float speed = 0;
    int laps = 0;
    bool loop = false;
    Vec3 offset;
    Quat facing;
    Color tint;
    SpriteName icon;
    std::vector<int> steps;
    std::vector<std::string> words;
    Ref<Object> target;
    Ref<SceneTestCounter> counter;
    std::vector<Ref<Object>> waypoints;

    // What awake() saw: fields and references must be in before anything runs.
    float speedAtAwake = -1;
    Object* targetAtAwake = nullptr;
    void awake() override {
        speedAtAwake = speed;
        targetAtAwake = target.get();
    }
};

struct SceneTestButton : Component {
    std::vector<Binding> onClick;
};

} // namespace furrow::test
