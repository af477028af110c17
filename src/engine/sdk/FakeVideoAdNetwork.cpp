/*
 * Keeps shows and readiness queries in memory and leaves the outcome of each show to the test.
 */
#include "engine/sdk/FakeVideoAdNetwork.h"

namespace furrow {

void FakeVideoAdNetwork::initialize(const std::string& id, bool test) {
    initialized = true;
    gameId = id;
    testMode = test;
    ++initializations;
}

bool FakeVideoAdNetwork::isReady(const std::string& placement) const {
    readyQueries.push_back(placement);
    return ready;
}

void FakeVideoAdNetwork::show(const std::string& placement, ResultHandler onResult) {
    shown.push_back({placement, std::move(onResult)});
}

bool FakeVideoAdNetwork::reportResult(ShowResult result) {
    if (shown.empty() || !shown.back().onResult) {
        return false;
    }
    // The queued call holds a copy of the handler, so the entry stays in `shown` and can be
    // reported again.
    callbacks_.post([handler = shown.back().onResult, result] { handler(result); });
    return true;
}

} // namespace furrow
