/*
 * A probe turns its lifecycle callbacks into "label:event" lines, which tests compare as whole
 * lists to check order. The lines live in the world's class state, so each test world starts with
 * an empty journal.
 */
#pragma once
// Small behaviours for the core tests; each records what happened to it in a shared journal.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

#include <string>
#include <vector>

namespace furrow::coretest {

struct Journal {
    std::vector<std::string> lines;
};

class CoreTestProbe : public Behaviour {
  public:
    std::string label = "probe";
    int count = 0;
    float amount = 0;
    Ref<Object> other;
    Ref<CoreTestProbe> peer;

    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void fixedUpdate() override { note("fixed"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

    void Ping() {
        note("Ping");
        ++count;
    }
    void Add(int n) { count += n; }
    void Scale(float f) { amount = f; }

    // The label is read at the time of the event, so set it before the event to be logged. While
    // quietFrames is true, update and fixed lines are dropped, which keeps journals independent of
    // the number of frames run.
    void note(const std::string& what) {
        if (quietFrames && (what == "update" || what == "fixed")) {
            return;
        }
        world().classState<Journal>().lines.push_back(label + ":" + what);
    }
    bool quietFrames = true;
};

inline std::vector<std::string>& journal(World& w) {
    return w.classState<Journal>().lines;
}

} // namespace furrow::coretest
