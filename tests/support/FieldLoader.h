#pragma once

#include "engine/core/FieldCodec.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace furrow::testsupport {

// Loads a component's fields from JSON as the scene loader does, with asset names checked against
// the world's catalogue; references resolve to nothing. Faults are collected in `errors`.
class FieldLoader final : public FieldContext {
  public:
    explicit FieldLoader(World& w) : world_(w) {}
    void error(const std::string& m) override { errors.push_back(m); }
    void resolveObject(const nlohmann::json&, std::function<std::string(Object*)> assign) override {
        assign(nullptr);
    }
    bool assetExists(std::string_view kind, std::string_view name) const override {
        return world_.assets().has(kind, name);
    }
    void load(Component& c, const std::string& field, const nlohmann::json& value) {
        const FieldInfo* f = c.type().findField(field);
        ASSERT_NE(f, nullptr) << field;
        f->load(c, value, *this);
    }
    std::vector<std::string> errors;

  private:
    World& world_;
};

} // namespace furrow::testsupport
