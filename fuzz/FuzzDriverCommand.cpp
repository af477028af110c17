// Automation commands come from outside (a script, a pipe): any line gives an answer, never a
// crash. Each input is a script of lines run against a small scene through the driver with the
// interface and input commands; commands that advance time or load scenes are left out so every
// input stays short (their arguments go through the same parsing as the others').
#include "app/Driver.h"
#include "app/Services.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <cstdint>
#include <sstream>
#include <string>

namespace {

bool advancesTimeOrLoads(const std::string& line) {
    std::string error;
    auto words = furrow::app::splitCommand(line, &error);
    if (words.empty()) {
        return false;
    }
    const std::string& c = words[0];
    return c == "step" || c == "wait" || c == "load" || c == "ad-watch" || c == "screenshot" ||
           c == "autopilot";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace furrow;
    World world;
    world.log().setEcho(false);
    Scene& scene = world.startEmptyScene("fuzz");
    Object& canvas = scene.createObject("Canvas");
    canvas.addComponent<Canvas>();
    for (const char* name : {"Ok", "Music", "Speed"}) {
        Object& o = scene.createObject(name, &canvas);
        o.addComponent<RectTransform>();
        o.addComponent<Image>();
        o.addComponent<Text>()->text = name;
    }
    canvas.children()[0]->addComponent<Button>();
    canvas.children()[1]->addComponent<Toggle>();
    canvas.children()[2]->addComponent<Slider>();

    app::Driver driver(world, 1.0f / 60.0f);
    app::addServiceCommands(driver, world);
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    for (std::string line; std::getline(in, line) && !driver.quitRequested();) {
        if (!advancesTimeOrLoads(line)) {
            driver.execute(line);
        }
    }
    return 0;
}
