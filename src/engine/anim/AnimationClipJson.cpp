// Reading and writing clips as JSON; every fault is reported with the clip and the entry.
#include "engine/anim/AnimationClip.h"
#include "engine/anim/PropertyPath.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>

namespace furrow {

namespace {

using nlohmann::json;

// %g drops trailing zeros, so messages say "1.5 s" or "2 s".
std::string seconds(float s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g s", static_cast<double>(s));
    return buf;
}

// Reads one clip and collects faults as it goes. Most faults do not end the reading, so one pass
// can report several entries; the clip is handed out only if none was found.
class ClipReader {
  public:
    ClipReader(std::vector<std::string>& errors) : errors_(errors) {}

    std::shared_ptr<AnimationClip> read(const json& j) {
        // The caller's list may already hold faults of other clips, so success is judged by
        // whether it grew, not by whether it is empty.
        const std::size_t before = errors_.size();
        if (!j.is_object()) {
            fail("", "expected a clip object { \"duration\", \"curves\", \"events\" }");
            return nullptr;
        }
        auto clip = std::make_shared<AnimationClip>();
        if (j.contains("name")) {
            if (j["name"].is_string()) {
                clip->name = j["name"].get<std::string>();
            } else {
                fail("name", "expected a string");
            }
        }
        // Set before the remaining checks so that their messages name the clip. A fault in the
        // name itself is reported under plain "animation".
        name_ = clip->name;
        onlyKeys(j, "", {"name", "duration", "loop", "curves", "events"});
        if (j.contains("loop")) {
            if (j["loop"].is_boolean()) {
                clip->loop = j["loop"].get<bool>();
            } else {
                fail("loop", "expected true or false");
            }
        }
        // The order matters: a duration that is left out is derived from the curves and events,
        // and checkTimes compares both with the final duration.
        readCurves(j, *clip);
        readEvents(j, *clip);
        readDuration(j, *clip);
        checkTimes(*clip);
        // Stable, so events at the same time keep the order they have in the file.
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        return errors_.size() == before ? clip : nullptr;
    }

  private:
    // Builds messages such as "animation 'GateOpen': events[0]: time -1 s is before 0". Adding to
    // the list is also what makes read() refuse the clip, so each fault has to pass through here.
    void fail(const std::string& where, const std::string& what) {
        std::string head = name_.empty() ? "animation" : "animation '" + name_ + "'";
        errors_.push_back(head + (where.empty() ? "" : ": " + where) + ": " + what);
    }

    // An unknown key is a fault because a misspelt optional key would otherwise be ignored and its
    // default used without a word.
    void onlyKeys(const json& j, const std::string& where, std::initializer_list<const char*> keys) {
        for (const auto& item : j.items()) {
            const std::string& key = item.key();
            if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; })) {
                fail(where.empty() ? key : where + "." + key, "unknown key");
            }
        }
    }

    // For optional keys: an absent one counts as success and leaves the output at its default.
    // Callers may ignore the result, since a wrong type has already been recorded as a fault.
    bool readString(const json& j, const char* key, const std::string& where, std::string& out) {
        if (!j.contains(key)) {
            return true;
        }
        if (!j[key].is_string()) {
            fail(where + "." + key, "expected a string");
            return false;
        }
        out = j[key].get<std::string>();
        return true;
    }

    bool readTime(const json& j, const std::string& where, float& out) {
        if (!j.contains("time") || !j["time"].is_number()) {
            fail(where, "needs a \"time\" in seconds");
            return false;
        }
        out = j["time"].get<float>();
        if (out < 0) {
            fail(where, "time " + seconds(out) + " is before 0");
            return false;
        }
        return true;
    }

    void readCurves(const json& j, AnimationClip& clip) {
        if (!j.contains("curves")) {
            return;
        }
        if (!j["curves"].is_array()) {
            fail("curves", "expected a list of curves");
            return;
        }
        const json& list = j["curves"];
        for (std::size_t i = 0; i < list.size(); ++i) {
            readCurve(list[i], "curves[" + std::to_string(i) + "]", clip);
        }
    }

    // The curve joins the clip only at the very end, after each key has been read. So the curves
    // in the clip have at least one key, which readDuration and checkTimes rely on when they take
    // the last time. The place is passed by value because the property name is appended to it for
    // later messages.
    void readCurve(const json& c, std::string where, AnimationClip& clip) {
        if (!c.is_object()) {
            fail(where, "expected a curve { \"property\", \"keys\" }");
            return;
        }
        AnimationCurve curve;
        if (!c.contains("property") || !c["property"].is_string()) {
            fail(where, "needs a \"property\" such as \"Transform.localPosition\"");
            return;
        }
        curve.property = c["property"].get<std::string>();
        where += " (" + curve.property + ")";
        onlyKeys(c, where, {"path", "property", "interpolation", "keys"});
        readString(c, "path", where, curve.path);
        std::string error;
        // The width fixes how many numbers each key must have, so it has to be known before the
        // keys are read. Zero means the property cannot be used, with the reason in the error
        // text.
        curve.width = propertyWidth(curve.property, error);
        if (curve.width == 0) {
            fail(where, error);
            return;
        }
        if (c.contains("interpolation")) {
            const json& m = c["interpolation"];
            // Anything but a string becomes an empty mode and ends in the same fault as an unknown
            // word. The keys are still checked after that.
            std::string mode = m.is_string() ? m.get<std::string>() : "";
            if (mode == "linear") {
                curve.interpolation = Interpolation::Linear;
            } else if (mode == "step") {
                curve.interpolation = Interpolation::Step;
            } else if (mode == "smooth") {
                curve.interpolation = Interpolation::Smooth;
            } else {
                fail(where + ".interpolation", "expected \"linear\", \"step\" or \"smooth\"");
            }
        }
        if (!c.contains("keys") || !c["keys"].is_array() || c["keys"].empty()) {
            fail(where, "needs a non-empty list of \"keys\"");
            return;
        }
        const json& keys = c["keys"];
        for (std::size_t k = 0; k < keys.size(); ++k) {
            std::string at = where + ".keys[" + std::to_string(k) + "]";
            const json& key = keys[k];
            if (!key.is_object()) {
                fail(at, "expected a key { \"time\", \"value\" }");
                return;
            }
            onlyKeys(key, at, {"time", "value"});
            float time = 0;
            if (!readTime(key, at, time)) {
                return;
            }
            // Sampling searches the times by bisection, so they must not decrease. Equal times are
            // allowed and make a jump: 0, 1, 1, 2 passes, while 0, 1, 0.5 fails at the third key.
            if (!curve.times.empty() && time < curve.times.back()) {
                fail(at, "time " + seconds(time) + " comes before the previous key's");
                return;
            }
            if (!readValue(key, at, curve)) {
                return;
            }
            // Added only after the value was read, so times and values stay in step: width numbers
            // for each time.
            curve.times.push_back(time);
        }
        clip.curves.push_back(std::move(curve));
    }

    // Appends the key's numbers to the flat list, so key k starts at k * width. A property of
    // width 1 takes both 5 and [5]; one of width 3 needs a list of exactly three numbers.
    bool readValue(const json& key, const std::string& at, AnimationCurve& curve) {
        const std::string want = curve.width == 1 ? "a number" : std::to_string(curve.width) + " numbers";
        if (!key.contains("value")) {
            fail(at, "needs a \"value\" of " + want);
            return false;
        }
        const json& v = key["value"];
        if (curve.width == 1 && v.is_number()) {
            curve.values.push_back(v.get<float>());
            return true;
        }
        // The whole list is checked before anything is appended, so a bad value adds no part of
        // itself.
        bool ok = v.is_array() && v.size() == static_cast<std::size_t>(curve.width) &&
                  std::all_of(v.begin(), v.end(), [](const json& n) { return n.is_number(); });
        if (!ok) {
            fail(at, "value must be " + want + " for " + curve.property);
            return false;
        }
        for (const auto& n : v) {
            curve.values.push_back(n.get<float>());
        }
        return true;
    }

    void readEvents(const json& j, AnimationClip& clip) {
        if (!j.contains("events")) {
            return;
        }
        if (!j["events"].is_array()) {
            fail("events", "expected a list of events");
            return;
        }
        const json& list = j["events"];
        for (std::size_t i = 0; i < list.size(); ++i) {
            std::string where = "events[" + std::to_string(i) + "]";
            const json& e = list[i];
            if (!e.is_object()) {
                fail(where, "expected an event { \"time\", \"op\" }");
                // Unlike a bad key, which ends its curve, a bad event is only skipped, so the
                // events after it are still checked.
                continue;
            }
            onlyKeys(e, where, {"time", "op", "arg", "path"});
            AnimationEvent event;
            if (!readTime(e, where, event.time)) {
                continue;
            }
            if (!e.contains("op") || !e["op"].is_string() || e["op"].get<std::string>().empty()) {
                fail(where, "needs an \"op\": the name of a registered operation");
                continue;
            }
            event.op = e["op"].get<std::string>();
            readString(e, "path", where, event.path);
            if (e.contains("arg")) {
                const json& a = e["arg"];
                if (a.is_boolean()) {
                    event.arg = a.get<bool>();
                } else if (a.is_number_integer()) {
                    event.arg = a.get<int>();
                } else if (a.is_number()) {
                    event.arg = a.get<float>();
                } else if (a.is_string()) {
                    event.arg = a.get<std::string>();
                } else {
                    // An explicit null ends here as well; an operation without an argument is
                    // written by leaving "arg" out.
                    fail(where + ".arg", "must be a number, boolean or string");
                    continue;
                }
            }
            clip.events.push_back(std::move(event));
        }
    }

    void readDuration(const json& j, AnimationClip& clip) {
        if (j.contains("duration")) {
            if (!j["duration"].is_number() || j["duration"].get<float>() <= 0) {
                fail("duration", "expected a number of seconds above 0");
                return;
            }
            clip.duration = j["duration"].get<float>();
            return;
        }
        // The latest key or event sets the length: a last key at 1.5 and an event at 2 give 2
        // seconds. If everything lies at 0 the clip would have no length, which is a fault.
        float last = 0;
        for (const auto& c : clip.curves) {
            last = std::max(last, c.times.back());
        }
        for (const auto& e : clip.events) {
            last = std::max(last, e.time);
        }
        if (last <= 0) {
            fail("", "needs a \"duration\" above 0 (or keys or events after 0)");
            return;
        }
        clip.duration = last;
    }

    void checkTimes(const AnimationClip& clip) {
        // A duration still at 0 means readDuration has already reported a fault, and comparing
        // with it would only add misleading ones.
        if (clip.duration <= 0) {
            return;
        }
        auto late = [&](float t) {
            return "time " + seconds(t) + " is past the duration " + seconds(clip.duration);
        };
        for (std::size_t i = 0; i < clip.curves.size(); ++i) {
            // Key times do not decrease, so testing the last one covers the curve.
            if (clip.curves[i].times.back() > clip.duration) {
                fail("curves[" + std::to_string(i) + "] (" + clip.curves[i].property + ")",
                     "key " + late(clip.curves[i].times.back()));
            }
        }
        // Events are not sorted yet at this point, so each is tested.
        for (const auto& e : clip.events) {
            if (e.time > clip.duration) {
                fail("event '" + e.op + "'", late(e.time));
            }
        }
    }

    // Refers to the caller's list, which must outlive the reader.
    std::vector<std::string>& errors_;
    std::string name_;
};

json argToJson(const Arg& arg) {
    return std::visit(
        [](const auto& a) -> json {
            // Decided at compile time, because std::monostate has no conversion to JSON and the
            // other branch would not compile for it.
            if constexpr (std::is_same_v<std::decay_t<decltype(a)>, std::monostate>) {
                return nullptr;
            } else {
                return a;
            }
        },
        arg);
}

// These words must stay the same as those readCurve accepts, or a written clip could not be read
// back.
const char* interpolationName(Interpolation i) {
    switch (i) {
    case Interpolation::Linear:
        return "linear";
    case Interpolation::Step:
        return "step";
    case Interpolation::Smooth:
        return "smooth";
    }
    return "linear";
}

} // namespace

std::shared_ptr<AnimationClip> AnimationClip::fromJson(const json& j, std::vector<std::string>& errors) {
    return ClipReader(errors).read(j);
}

// Writes the form that fromJson reads. An empty name, an empty path and a missing argument are
// left out, matching the reader's defaults, while the duration is always written, even if it was
// derived on reading.
json AnimationClip::toJson() const {
    json out;
    if (!name.empty()) {
        out["name"] = name;
    }
    out["duration"] = duration;
    out["loop"] = loop;
    // Made an array up front so that a clip without curves writes an empty list; a null would be
    // refused on reading.
    out["curves"] = json::array();
    for (const auto& c : curves) {
        json curve;
        if (!c.path.empty()) {
            curve["path"] = c.path;
        }
        curve["property"] = c.property;
        curve["interpolation"] = interpolationName(c.interpolation);
        curve["keys"] = json::array();
        const auto w = static_cast<std::size_t>(c.width);
        for (std::size_t k = 0; k < c.times.size(); ++k) {
            json value;
            if (w == 1) {
                value = c.values[k];
            } else {
                // Cuts key k out of the flat values: with width 3, key 1 takes the numbers at 3, 4
                // and 5.
                value = json(std::vector<float>(c.values.begin() + static_cast<std::ptrdiff_t>(k * w),
                                                c.values.begin() + static_cast<std::ptrdiff_t>((k + 1) * w)));
            }
            curve["keys"].push_back({{"time", c.times[k]}, {"value", value}});
        }
        out["curves"].push_back(std::move(curve));
    }
    // An array from the start for the same reason as the curves.
    out["events"] = json::array();
    for (const auto& e : events) {
        json event{{"time", e.time}, {"op", e.op}};
        if (!e.path.empty()) {
            event["path"] = e.path;
        }
        // The reader refuses a null argument, so an event without one must not get the key at all.
        if (!std::holds_alternative<std::monostate>(e.arg)) {
            event["arg"] = argToJson(e.arg);
        }
        out["events"].push_back(std::move(event));
    }
    return out;
}

} // namespace furrow
