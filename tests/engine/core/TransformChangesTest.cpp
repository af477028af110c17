#include "engine/core/World.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

using namespace furrow;

namespace {

std::set<std::string> taken(World& w) {
    std::set<std::string> names;
    w.transformChanges().take([&](Transform& t) { names.insert(t.object().name()); });
    return names;
}

} // namespace

TEST(TransformChanges, EachWrittenTransformOnceAndNoneThatWereDestroyed) {
    World w;
    Scene& s = w.startEmptyScene("s");
    taken(w); // what building the scene wrote
    Object& a = s.createObject("a");
    Object& b = s.createObject("b");
    a.transform().setLocalPosition({1, 0, 0});
    a.transform().setLocalScale({2, 2, 2});
    b.transform().setLocalPosition({0, 1, 0});
    EXPECT_EQ(taken(w), (std::set<std::string>{"a", "b"}));
    EXPECT_TRUE(taken(w).empty());

    // Hundreds written and most destroyed before anyone looked: the holes are closed up on the way
    // and the survivors still come out, once each.
    std::vector<Object*> many;
    for (int i = 0; i < 300; ++i) {
        Object& o = s.createObject("n" + std::to_string(i));
        o.transform().setLocalPosition({static_cast<float>(i), 0, 0});
        many.push_back(&o);
    }
    for (int i = 0; i < 300; ++i) {
        if (i % 10 != 0) {
            many[static_cast<std::size_t>(i)]->destroy();
        }
    }
    w.frame(0.0f); // destruction happens at the end of the frame
    for (int i = 0; i < 200; ++i) {
        many[0]->transform().setLocalPosition({0, static_cast<float>(i), 0}); // already in: stays once
        s.createObject("late" + std::to_string(i)).transform().setLocalPosition({0, 0, 1});
    }
    std::set<std::string> expected;
    for (int i = 0; i < 300; i += 10) {
        expected.insert("n" + std::to_string(i));
    }
    for (int i = 0; i < 200; ++i) {
        expected.insert("late" + std::to_string(i));
    }
    EXPECT_EQ(taken(w), expected);
}
