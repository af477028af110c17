#pragma once

#include "engine/core/IntStore.h"

#include <map>

namespace furrow {

// A store that lives only as long as the run; for tests and --no-save runs.
class MemoryStore final : public IntStore {
  public:
    std::int32_t getOr(std::string_view key, std::int32_t fallback) const override {
        auto it = values_.find(key);
        return it == values_.end() ? fallback : it->second;
    }
    bool has(std::string_view key) const override { return values_.find(key) != values_.end(); }
    void set(std::string_view key, std::int32_t value) override { values_[std::string(key)] = value; }
    void clearAll() override { values_.clear(); }

  private:
    std::map<std::string, std::int32_t, std::less<>> values_;
};

} // namespace furrow
