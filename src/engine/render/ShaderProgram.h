#pragma once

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

    // False with the compiler's or linker's message in `error`.
    bool build(std::string_view name, const char* vertexSource, const char* fragmentSource,
               std::string& error);
    unsigned id() const { return program_; }
    int uniform(const char* name);

  private:
    unsigned program_ = 0;
    std::unordered_map<std::string, int> uniforms_;
};

} // namespace furrow
