/*
 * Registers the three receivers and their reward methods under text names, so that the routes from
 * testRoutes can reach them by type and operation.
 */
#include "AdsTestSupport.h"

#include "engine/core/TypeRegistry.h"

namespace furrowdale::adstest {

FURROW_TYPE(AdsTestMenuReceiver) {
    t.op("FinishResultOfRewardMainMenu", &AdsTestMenuReceiver::FinishResultOfRewardMainMenu);
}
FURROW_TYPE(AdsTestSelectorReceiver) {
    t.op("FinishResultOfRewardMainMenu", &AdsTestSelectorReceiver::FinishResultOfRewardMainMenu);
}
FURROW_TYPE(AdsTestLevelReceiver) {
    t.op("BackToGame", &AdsTestLevelReceiver::BackToGame);
}

} // namespace furrowdale::adstest
