#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace furrow {

// The persistent integer store: case-sensitive string keys to 32-bit signed integers.
// Every store is durable on return (there is no save step) unless the disk refuses it: then the
// store keeps the value for the run and durable() says false until it is written.
class IntStore {
  public:
    virtual ~IntStore() = default;
    // The value under key, or 0 when it was never written.
    std::int32_t get(std::string_view key) const { return getOr(key, 0); }
    virtual std::int32_t getOr(std::string_view key, std::int32_t fallback) const = 0;
    virtual bool has(std::string_view key) const = 0;
    virtual void set(std::string_view key, std::int32_t value) = 0;
    virtual void clearAll() = 0;
    // True when everything stored so far is on disk.
    virtual bool durable() const { return true; }
    // A good moment to fold the journal into the file (between scenes).
    virtual void checkpoint() {}
};

} // namespace furrow
