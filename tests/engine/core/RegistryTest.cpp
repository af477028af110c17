/*
 * Checks access to a behaviour through its registered names: loading and saving fields, calling
 * operations, and bindings that join an object, an operation and an optional argument. The tests
 * load JSON values through a context that looks up objects in one scene at once and collects
 * messages in a list. Failed entries thus show up as errors to compare, while the good ones take
 * effect on the probe.
 */
#include "CoreTestTypes.h"

#include "engine/core/TypeRegistry.h"

#include <gtest/gtest.h>

using namespace furrow;
using namespace furrow::coretest;

namespace {
// Loads fields with references resolved at once against one scene.
class DirectContext final : public FieldContext {
  public:
    explicit DirectContext(Scene& s) : scene_(s) {}
    void error(const std::string& m) override { errors.push_back(m); }
    // A string is taken as a path and must lead to an object. Other JSON values, null among them,
    // pass a null object on to assign. The assigning side can refuse what it gets by returning a
    // message; an empty string means it accepted.
    void resolveObject(const nlohmann::json& ref, std::function<std::string(Object*)> assign) override {
        Object* o = ref.is_string() ? scene_.findPath(ref.get<std::string>()) : nullptr;
        if (ref.is_string() && !o) {
            errors.push_back("no object '" + ref.get<std::string>() + "'");
            return;
        }
        if (auto e = assign(o); !e.empty()) {
            errors.push_back(e);
        }
    }
    bool assetExists(std::string_view, std::string_view) const override { return false; }
    std::vector<std::string> errors;

  private:
    Scene& scene_;
};
} // namespace

TEST(Registry, FieldsAndOperationsByName) {
    const TypeInfo* t = TypeRegistry::instance().find("CoreTestProbe");
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->isBehaviour);
    World w;
    Scene& s = w.startEmptyScene("s");
    Object& o = s.createObject("O");
    Object& target = s.createObject("Target");
    // The component is created from its type information and comes back as a base pointer. The
    // cast holds because t was looked up under the probe's own name.
    auto* probe = static_cast<CoreTestProbe*>(o.addComponent(*t));
    DirectContext ctx(s);
    t->findField("count")->load(*probe, 5, ctx);
    t->findField("other")->load(*probe, "Target", ctx);
    // The path resolves, so the refusal comes from the assigning side, which needs a probe on the
    // object.
    t->findField("peer")->load(*probe, "Target", ctx); // Target has no probe
    t->findField("label")->load(*probe, 12, ctx);      // wrong value type
    EXPECT_EQ(probe->count, 5);
    EXPECT_EQ(probe->other.get(), &target);
    ASSERT_EQ(ctx.errors.size(), 2u);
    EXPECT_EQ(ctx.errors[0], "object 'Target' has no CoreTestProbe");
    EXPECT_EQ(ctx.errors[1], "expected a string");
    EXPECT_EQ(t->findField("other")->save(*probe), "Target");
    // A reference field says what it points at; other fields have no target.
    EXPECT_EQ(t->findField("other")->target(*probe), &target);
    EXPECT_EQ(t->findField("peer")->target(*probe), nullptr);
    // For a plain field the target function itself is empty, so callers must test it before
    // calling.
    EXPECT_FALSE(t->findField("count")->target);

    t->findOperation("Add")->call(*probe, Arg{3});
    // The loaded 5 plus the argument 3.
    EXPECT_EQ(probe->count, 8);
    EXPECT_EQ(t->findOperation("Scale")->arg, ArgKind::Float);
    EXPECT_EQ(t->findOperation("Nope"), nullptr);
}

TEST(Registry, BindingsCheckTheirArgument) {
    World w;
    Scene& s = w.startEmptyScene("s");
    Object& o = s.createObject("Logic");
    auto* probe = o.addComponent<CoreTestProbe>();
    DirectContext ctx(s);
    std::vector<Binding> bindings;
    // Errors start with the index of their entry, and loading goes on after a bad one. Refused
    // entries keep their slots, so the last binding is still found at index 4.
    FieldCodec<std::vector<Binding>>::load(bindings, nlohmann::json::parse(R"([
        {"target": "Logic", "op": "Add", "arg": 2},
        {"target": "Logic", "op": "CoreTestProbe.Scale", "arg": 1},
        {"target": "Logic", "op": "Add", "arg": "two"},
        {"target": "Logic", "op": "Resme"},
        {"target": "Logic", "op": "Scale"}
    ])"),
                                           ctx);
    ASSERT_EQ(ctx.errors.size(), 2u);
    EXPECT_EQ(ctx.errors[0], "[2] operation 'Add' takes an integer, the binding gives a string");
    EXPECT_EQ(ctx.errors[1], "[3] object 'Logic' has no operation 'Resme'");
    EXPECT_TRUE(bindings[0].invoke());
    // An operation may be written with its type name in front, and the whole number 1 is accepted
    // where a float is expected.
    EXPECT_TRUE(bindings[1].invoke());
    EXPECT_EQ(probe->count, 2);
    EXPECT_EQ(probe->amount, 1.0f);
    // No fixed argument: the control's own value goes in, and it must fit.
    EXPECT_TRUE(bindings[4].invoke(Arg{0.25f}));
    EXPECT_EQ(probe->amount, 0.25f);
    std::string why;
    // Without a fixed argument and without a value from the caller there is nothing to pass, so
    // the call is refused and the reason is written to why.
    EXPECT_FALSE(bindings[4].invoke(Arg{}, &why));
    EXPECT_EQ(why, "operation 'Scale' needs a number");
    o.destroy();
    w.frame(0.01f);
    // The target went away at the end of the frame; the binding reports failure instead of calling
    // into a destroyed object.
    EXPECT_FALSE(bindings[0].invoke());
}
