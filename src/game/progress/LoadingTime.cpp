#include "game/progress/LoadingTime.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <limits>

namespace furrowdale {

FURROW_TYPE(LoadingTime) {
    t.field("LoadingPlus", &LoadingTime::LoadingPlus);
    t.field("Speed", &LoadingTime::Speed);
    t.field("LoadingText", &LoadingTime::LoadingText);
    t.field("temp", &LoadingTime::temp);
}

void LoadingTime::start() {
    LoadingPlus = 0;
}

void LoadingTime::update() {
    LoadingPlus += Speed;
    // Held in range: a counter left running for days must not turn into garbage.
    constexpr float kMax = static_cast<float>(std::numeric_limits<int>::max() / 2);
    temp = static_cast<int>(std::lround(std::fmin(std::fmax(LoadingPlus, -kMax), kMax)));
    if (LoadingText) {
        LoadingText->setText(std::to_string(temp));
    }
}

} // namespace furrowdale
