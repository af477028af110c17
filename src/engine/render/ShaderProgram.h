#pragma once

#include "engine/core/DiskCache.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace furrow {

// A linked GLES program. Uniform locations are looked up once and kept.
class ShaderProgram {
  public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Programs built from now on are kept linked in this cache, keyed by their sources and the GL
    // driver, and read back from it instead of compiled (a start's first compile readies the
    // driver's compiler: several milliseconds). A copy that fails its check or that the driver
    // refuses is compiled again and written over. A disabled cache turns it off.
    static void setBinaryCache(DiskCache cache);

    // False with the compiler's or linker's message in `error`.
    bool build(std::string_view name, const char* vertexSource, const char* fragmentSource,
               std::string& error);
    unsigned id() const { return program_; }
    int uniform(const char* name);
    // Read from the binary cache rather than compiled.
    bool fromCache() const { return fromCache_; }

  private:
    bool load(const std::string& key);
    void keep(const std::string& key) const;

    unsigned program_ = 0;
    bool fromCache_ = false;
    std::unordered_map<std::string, int> uniforms_;
};

} // namespace furrow
