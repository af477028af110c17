#include "game/services/AnalyticsInitializationProcess.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/sdk/SdkServices.h"

namespace furrowdale {

using namespace furrow;

void AnalyticsInitializationProcess::start() {
    invoke("OnInit", 1.0f);
}

void AnalyticsInitializationProcess::OnInit() {
    SdkServices* sdk = SdkServices::find(world());
    if (!sdk || !sdk->analytics()) {
        return;
    }
    // The answer comes on the main thread, possibly after this object's scene has ended; it only
    // writes to the log, which lives with the world.
    sdk->analytics()->checkAndFixDependencies([&log = world().log()](DependencyStatus status) {
        if (status != DependencyStatus::Available) {
            log.line(std::string("Could not resolve all analytics dependencies: ") +
                     dependencyStatusName(status));
        }
    });
}

FURROW_TYPE(AnalyticsInitializationProcess) {
    t.op("OnInit", &AnalyticsInitializationProcess::OnInit);
}

} // namespace furrowdale
