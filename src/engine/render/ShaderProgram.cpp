#include "engine/render/ShaderProgram.h"

#include "engine/render/Gl.h"

#include <vector>

namespace furrow {

namespace {

std::string infoLog(GLuint object, bool program) {
    GLint len = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &len)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> buf(static_cast<std::size_t>(len > 1 ? len : 1));
    program ? glGetProgramInfoLog(object, len, nullptr, buf.data())
            : glGetShaderInfoLog(object, len, nullptr, buf.data());
    return std::string(buf.data());
}

GLuint compile(GLenum stage, const char* source, std::string& error) {
    GLuint s = glCreateShader(stage);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = (stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + infoLog(s, false);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

} // namespace

ShaderProgram::~ShaderProgram() {
    if (program_) {
        glDeleteProgram(program_);
    }
}

bool ShaderProgram::build(std::string_view name, const char* vertexSource, const char* fragmentSource,
                          std::string& error) {
    std::string why;
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, why);
    GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragmentSource, why) : 0;
    if (!vs || !fs) {
        if (vs) {
            glDeleteShader(vs);
        }
        error = std::string(name) + " " + why;
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = std::string(name) + " link: " + infoLog(program_, true);
        glDeleteProgram(program_);
        program_ = 0;
        return false;
    }
    return true;
}

int ShaderProgram::uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) {
        return it->second;
    }
    int loc = glGetUniformLocation(program_, name);
    uniforms_.emplace(name, loc);
    return loc;
}

} // namespace furrow
