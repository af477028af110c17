#pragma once
// Clips are plain data: curves that drive numeric properties along keyframes, and events that
// call registered operations by name. Scene files name a clip of the AnimationLibrary or embed
// one. The JSON form:
//
//   { "name": "GateOpen", "duration": 1.5, "loop": false,
//     "curves": [ { "path": "Bar", "property": "Transform.localRotation", "interpolation": "smooth",
//                   "keys": [ { "time": 0, "value": [0, 0, 0] }, { "time": 1.5, "value": [0, 0, 80] } ] },
//                 { "property": "Image.fillAmount", "keys": [ { "time": 0, "value": 0 }, ... ] } ],
//     "events": [ { "time": 1.5, "op": "Opened" }, { "time": 0.5, "path": "Bell", "op": "Ring", "arg": 2 } ]
//     }
//
// "path" names an object below the animated one ("" or absent: that object itself); "property"
// is a property path (see PropertyPath.h); "interpolation" is "linear" (the default), "step" or
// "smooth"; a key's value has as many numbers as the property has values. "duration", when left
// out, is the time of the last key or event. Event paths start at the animator's event target.

#include "engine/core/Arg.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace furrow {

enum class Interpolation { Linear, Step, Smooth };

struct AnimationCurve {
    std::string path;
    std::string property;
    int width = 1;
    Interpolation interpolation = Interpolation::Linear;
    std::vector<float> times;  // not decreasing; two equal times make a jump
    std::vector<float> values; // width numbers per key

    // Before the first key the first value holds, after the last key the last.
    void sample(float time, float* out) const;
};

struct AnimationEvent {
    float time = 0;
    std::string path;
    std::string op; // "Name" or "Type.Name"
    Arg arg;        // nothing: the operation takes no argument
};

struct AnimationClip {
    std::string name;
    float duration = 0;
    bool loop = false;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events; // by time

    // Reads a clip; null when anything is wrong, with every fault added to `errors`.
    static std::shared_ptr<AnimationClip> fromJson(const nlohmann::json& json,
                                                   std::vector<std::string>& errors);
    nlohmann::json toJson() const;
};

} // namespace furrow
