#pragma once
// A recorded run of player inputs: one line per input, "<frame> <action>", where the action is
// what the autopilot gave ("hold throttle", "release brake", "steer -0.25", "click PATH", "ad close"). A
// player puts the lines back at the same frames, at the same point of the frame as the autopilot
// acts, so a recorded run replays exactly.

#include "engine/core/WorldSystem.h"

#include <optional>
#include <string>
#include <vector>

namespace furrow {
class World;
}

namespace furrow::app {

struct ScriptLine {
    long frame = 0;
    std::string action;
    bool operator==(const ScriptLine&) const = default;
};

std::string formatScript(const std::vector<ScriptLine>& lines);
// Lines in frame order; blank lines and lines starting with '#' are skipped. Nothing, with the
// reason, when a line is malformed or frames go backwards.
std::optional<std::vector<ScriptLine>> parseScript(const std::string& text, std::string& why);

// Carries out one action now; the reason when it cannot.
std::string applyAction(World& world, const std::string& action);

class InputScriptPlayer final : public WorldSystem {
  public:
    explicit InputScriptPlayer(std::vector<ScriptLine> lines) : lines_(std::move(lines)) {}
    // Installs a player for these lines (one per World).
    static InputScriptPlayer& install(World& world, std::vector<ScriptLine> lines);

    std::size_t played() const { return next_; }
    // Actions that could not be carried out, with their frames.
    const std::vector<std::string>& faults() const { return faults_; }

    void input(World& world) override;

  private:
    std::vector<ScriptLine> lines_;
    std::size_t next_ = 0;
    std::vector<std::string> faults_;
};

} // namespace furrow::app
