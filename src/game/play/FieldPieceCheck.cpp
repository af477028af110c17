/*
 * Compares the field pieces present in a level scene with the number its slowest level needs, and
 * reports a data fault when they fall short. countingRule picks the addend and threshold from the
 * vehicles in the slots, and piecesToReach turns a rate into a number of pieces.
 */
#include "game/play/FieldPieceCheck.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "game/play/GameLogic.h"
#include "game/play/LevelRules.h"
#include "game/progress/LevelCatalogue.h"

#include <algorithm>
#include <cstdio>

namespace furrowdale {

namespace {

// Bounds the search in piecesToReach: a rate of 0.0005 gets to just 50 % here, so it counts as out
// of reach.
constexpr int kMostPieces = 100000;

// How the level's vehicles count field pieces.
struct CountingRule {
    float addend = 0;     // added to the rate per piece
    float threshold = 95; // percent at which the field is done
};

bool slotCarries(const GameLogic& logic, std::string_view typeName) {
    return std::any_of(logic.AllTractor.begin(), logic.AllTractor.end(), [&](const auto& slot) {
        if (!slot) {
            return false;
        }
        const auto& components = slot->components();
        // Compares registered type names, so this check needs no header of the vehicle scripts.
        // Empty slots were skipped above.
        return std::any_of(components.begin(), components.end(),
                           [&](const auto& c) { return c->type().name == typeName; });
    });
}

std::optional<CountingRule> countingRule(const GameLogic& logic) {
    // The order decides for mixed slots: a scene with both components is judged by the first rule.
    if (slotCarries(logic, "combinerScript")) {
        return CountingRule{0, 95};
    }
    if (slotCarries(logic, "HeliController")) {
        return CountingRule{0.5f, 90};
    }
    return std::nullopt;
}

bool isFieldPiece(const furrow::Object& o) {
    return o.name() == "field" || o.tag() == "field";
}

} // namespace

std::optional<int> piecesToReach(float perPiece, float threshold) {
    // Written as a negated comparison so that NaN is rejected along with zero and negative rates.
    if (!(perPiece > 0)) {
        return std::nullopt;
    }
    for (int k = 1; k <= kMostPieces; ++k) {
        // At 2 % a piece and a threshold of 95, k = 47 gives 94 and k = 48 gives 96, so 48 is
        // returned.
        if (perPiece * static_cast<float>(k) >= threshold) {
            return k;
        }
    }
    return std::nullopt;
}

void checkFieldPieces(const GameLogic& logic, furrow::DataFaults& faults) {
    const auto rule = countingRule(logic);
    if (!rule || !logic.AllTriigerForProgrss) {
        return;
    }
    // Direct children are counted; pieces nested deeper are not.
    const auto& pieces = logic.AllTriigerForProgrss->children();
    const auto have = static_cast<int>(
        std::count_if(pieces.begin(), pieces.end(), [](const auto& p) { return isFieldPiece(*p); }));

    // The slowest rate among the levels that play in this scene.
    const std::string& scene = logic.object().scene().name();
    const auto number = level::sceneNumberFromName(scene);
    int slowestLevel = 0;
    float slowest = 0;
    // Levels ten apart share a scene: scene 3 is tried with levels 3, 13, 23 and so on. A name
    // without a number gets a single pass with n = 0.
    for (int n = number.value_or(0); n <= kLevelCount; n += 10) {
        const float rate =
            level::progressRate(n, scene, logic.MultiplyForPercentage) + logic.Booster + rule->addend;
        if (slowestLevel == 0 || rate < slowest) {
            slowest = rate;
            slowestLevel = n;
        }
        if (!number) {
            break;
        }
    }
    // The lowest rate needs the most pieces, so a field that satisfies it satisfies the other
    // levels too. At 1.5 % and a threshold of 90 that means 60 pieces.
    const auto need = piecesToReach(slowest, rule->threshold);
    if (need && have >= *need) {
        return;
    }
    char text[160];
    std::snprintf(
        text, sizeof text, "at %g %% a piece%s", static_cast<double>(slowest),
        number ? (" (level " + std::to_string(slowestLevel) + ", the slowest of this scene)").c_str() : "");
    const std::string target = std::to_string(static_cast<int>(rule->threshold)) + " %";
    if (!need) {
        faults.fault("AllTriigerForProgrss", std::string(text) + " the field never reaches " + target);
    } else {
        faults.fault("AllTriigerForProgrss", std::to_string(have) + " field pieces, but " + text +
                                                 " the field needs " + std::to_string(*need) + " for " +
                                                 target);
    }
}

} // namespace furrowdale
