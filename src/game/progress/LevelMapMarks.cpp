/*
 * Marks each button of the level map as done, next or locked, once, when it starts. Everything
 * follows from comparing the button's level with the stored "clear" value, so a later change of
 * that value does not show until start runs again. It needs a levenew on the same object and only
 * logs a line without one.
 */
#include "game/progress/LevelMapMarks.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/progress/PrefKeys.h"
#include "game/progress/levenew.h"

#include <algorithm>
#include <utility>

namespace furrowdale {

using namespace furrow;

FURROW_TYPE(LevelMapMarks) {
    t.field("lockedFace", &LevelMapMarks::lockedFace);
    t.field("lockedRim", &LevelMapMarks::lockedRim);
}

void LevelMapMarks::start() {
    auto* map = object().getComponent<levenew>();
    if (!map) {
        world().log().line("LevelMapMarks on '" + object().path() + "': no level map on this object");
        return;
    }
    // The map stores 1 when "clear" is absent; read the same here, whichever starts first.
    const int clear = world().store().getOr(prefs::clear, 1);
    for (std::size_t k = 0; k < map->btn.size(); ++k) {
        if (!map->btn[k]) {
            continue;
        }
        // Buttons count from 0 and levels from 1. With "clear" at 5, levels 1 to 4 are done, 5 is
        // next and 6 onwards are locked.
        const int level = static_cast<int>(k) + 1;
        Object& button = map->btn[k]->object();
        if (Object* done = button.findChild(kDoneMark)) {
            done->setActive(level < clear);
        }
        if (Object* next = button.findChild(kNextMark)) {
            next->setActive(level == clear);
        }
        // Level 1 is always open; a locked level shows its lock instead of its number.
        const bool locked = level > std::max(clear, 1);
        for (const char* number : {kNumber, kNumberShadow}) {
            if (Object* o = button.findChild(number)) {
                o->setActive(!locked);
            }
        }
        // Only locked buttons are recoloured; open ones keep the colours they came with.
        if (locked) {
            for (auto [part, color] : {std::pair{kFace, lockedFace}, std::pair{kRim, lockedRim}}) {
                Object* o = button.findChild(part);
                if (auto* image = o ? o->getComponent<Image>() : nullptr) {
                    image->color = color;
                }
            }
        }
    }
}

} // namespace furrowdale
