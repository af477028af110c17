/*
 * Each hash comes from a world built from scratch, so equal results show that it depends on the
 * state and not on the particular World.
 */
#include "CoreTestTypes.h"

#include "engine/core/StateHash.h"

#include <gtest/gtest.h>

using namespace furrow;
using namespace furrow::coretest;

namespace {
std::uint64_t run(float nudge) {
    World w;
    Scene& s = w.startEmptyScene("s");
    Object& o = s.createObject("Cart");
    auto* p = o.addComponent<CoreTestProbe>();
    o.transform().setPosition({1.0f + nudge, 2, 3});
    p->count = 4;
    return stateHash(w);
}
} // namespace

TEST(StateHash, SameStateSameHashAndNoiseIgnored) {
    EXPECT_EQ(run(0), run(0));
    // At 1.0f a float step is about 1.19e-7, so adding 1e-7f does move the position, by one step.
    EXPECT_EQ(run(0), run(1e-7f)); // below what rounding keeps
    EXPECT_NE(run(0), run(0.01f));
}

TEST(StateHash, FieldsAndActiveStateCount) {
    World w;
    Scene& s = w.startEmptyScene("s");
    Object& o = s.createObject("Cart");
    auto* p = o.addComponent<CoreTestProbe>();
    auto before = stateHash(w);
    p->count = 1;
    auto afterField = stateHash(w);
    EXPECT_NE(before, afterField);
    o.setActive(false);
    // Compared with afterField rather than before, so switching the object off has to change the
    // hash by itself.
    EXPECT_NE(stateHash(w), afterField);
    EXPECT_NE(stateDump(w).find("Cart off"), std::string::npos);
}
