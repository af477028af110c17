/*
 * Adds one collision's damage to the bar and, when that fills it, starts the respawn offer.
 */
#include "game/fieldwork/CollisionDamage.h"

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/play/GameLogic.h"
#include "game/progress/PrefKeys.h"

namespace furrowdale {

void applyCollisionDamage(GameLogic* logic, bool& oncetime2) {
    if (!logic || !logic->DamageImage) {
        return;
    }
    furrow::Image& bar = *logic->DamageImage;
    bar.setFillAmount(bar.fillAmount + kDamagePerCollision);
    if (bar.fillAmount >= 1.0f && !oncetime2) {
        logic->world().store().set(prefs::RespawnPref, prefs::kRespawnWrecked);
        logic->RespawnCanvasShow();
        // Further hits on the full bar then neither store the reason nor open the offer again.
        oncetime2 = true;
    }
}

} // namespace furrowdale
