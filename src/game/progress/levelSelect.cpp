/*
 * Nine operations overwrite the same number, so the last one called wins, and a tenth asks for a
 * scene load. The load does not depend on the number: next() asks for the same scene whichever
 * level was picked.
 */
#include "game/progress/levelSelect.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/progress/SceneNames.h"

namespace furrowdale {

FURROW_TYPE(levelSelect) {
    // Operations are registered one by one, so another level button needs its method and a line
    // here as well.
    t.field("pickedLevel", &levelSelect::pickedLevel);
    t.op("level1", &levelSelect::level1);
    t.op("level2", &levelSelect::level2);
    t.op("level3", &levelSelect::level3);
    t.op("level4", &levelSelect::level4);
    t.op("level5", &levelSelect::level5);
    t.op("level6", &levelSelect::level6);
    t.op("level7", &levelSelect::level7);
    t.op("level8", &levelSelect::level8);
    t.op("level9", &levelSelect::level9);
    t.op("next", &levelSelect::next);
}

void levelSelect::level1() {
    pickedLevel = 1;
}
void levelSelect::level2() {
    pickedLevel = 2;
}
void levelSelect::level3() {
    pickedLevel = 3;
}
void levelSelect::level4() {
    pickedLevel = 4;
}
void levelSelect::level5() {
    pickedLevel = 5;
}
void levelSelect::level6() {
    pickedLevel = 6;
}
void levelSelect::level7() {
    pickedLevel = 7;
}
void levelSelect::level8() {
    pickedLevel = 8;
}
void levelSelect::level9() {
    pickedLevel = 9;
}

// Works without a pick too, while pickedLevel is still at its default 0.
void levelSelect::next() {
    world().loadSceneAsync(std::string(scenes::garage));
}

} // namespace furrowdale
