#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace furrow {
class World;
}

namespace furrow::app {

// The automation driver: one command a line in, one answer a line out ("ok ..." or
// "error <reason>"). The game advances only when a command says so (step, wait, load), so a
// script gives the same answers on every run. Commands are listed in docs/DRIVER.md.
class Driver {
  public:
    Driver(World& world, float frameTime);

    std::string execute(const std::string& line);
    bool quitRequested() const { return quit_; }
    float frameTime() const { return frameTime_; }

    using Command = std::function<std::string(const std::vector<std::string>& args)>;
    // Later modules add their own commands (hold, events, screenshot, ...).
    void add(const std::string& name, Command command);

  private:
    std::string step(long frames);

    World& world_;
    float frameTime_;
    bool quit_ = false;
    std::map<std::string, Command> commands_;
};

// Splits a command line into words at spaces and tabs, with one quoting rule for every command:
// 'single quotes' keep everything inside as it is (JSON: '{"level": 3}'); "double quotes" keep
// spaces, and inside them \" is a quote and \\ a backslash. Quoted and plain parts next to each
// other make one word; '' or "" is an empty word. An unclosed quote is an error (no words).
std::vector<std::string> splitCommand(const std::string& line, std::string* error);

} // namespace furrow::app
