/*
 * Builds GL programs from source, with a disk cache of linked binaries in front of the compiler.
 * build() tries load() first; on a miss it compiles, links and hands the result to keep(), so a
 * later build with the same key can skip the compiler. One static cache serves all programs, so it
 * has to be set before the builds that should use it. Building, looking up uniforms and destroying
 * a built program need a current GL context, and uniform() needs a program that build() has
 * linked.
 */
#include "engine/render/ShaderProgram.h"

#include "engine/render/Gl.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace furrow {

namespace {

std::string infoLog(GLuint object, bool program) {
    GLint len = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &len)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &len);
    // GL's length counts the closing zero; for an empty log, the one zeroed byte still makes a
    // valid empty string.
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

// Where linked programs are kept; off until the game sets it.
DiskCache& binaryCache() {
    static DiskCache cache;
    return cache;
}
constexpr std::uint32_t kBinaryVersion = 1;
constexpr std::uint32_t kBinaryMagic = 0x42505246; // "FRPB"

// Passing an earlier result as `h` carries the hash on: "b" hashed from the result of "a" equals
// the hash of "ab".
std::uint64_t fnv1a(std::string_view bytes, std::uint64_t h = 14695981039346656037ull) {
    for (unsigned char c : bytes) {
        h = (h ^ c) * 1099511628211ull;
    }
    return h;
}

std::string_view glText(GLenum name) {
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    return s ? std::string_view(s) : std::string_view();
}

// The program's file name in the cache: its sources and the driver that links them.
std::string binaryKey(std::string_view name, const char* vertexSource, const char* fragmentSource) {
    std::uint64_t h = fnv1a(vertexSource);
    // The separators mark where a text ends; without them "ab" with "c" and "a" with "bc" would
    // give the same key.
    h = fnv1a(fragmentSource, fnv1a("\n--\n", h));
    for (GLenum what : {GL_VENDOR, GL_RENDERER, GL_VERSION}) {
        h = fnv1a(glText(what), fnv1a("\n--\n", h));
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return "program-" + std::string(name) + "-" + hex;
}

// The cached file: magic, the driver's binary format, the payload's length and checksum, the payload.
struct BinaryHeader {
    // Stored as raw memory, padding and byte order included, so changing these fields changes the
    // file's layout.
    std::uint32_t magic, format, length;
    std::uint64_t checksum;
};

} // namespace

void ShaderProgram::setBinaryCache(DiskCache cache) {
    binaryCache() = std::move(cache);
}

bool ShaderProgram::load(const std::string& key) {
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    if (formats <= 0) {
        return false;
    }
    const std::vector<std::uint8_t> bytes = binaryCache().read(key, kBinaryVersion, "bin");
    BinaryHeader head{};
    if (bytes.size() < sizeof head) {
        return false;
    }
    std::memcpy(&head, bytes.data(), sizeof head);
    const std::string_view payload(reinterpret_cast<const char*>(bytes.data()) + sizeof head,
                                   bytes.size() - sizeof head);
    // Checked before GL sees the bytes: the length catches a cut-off file, the checksum altered
    // contents.
    if (head.magic != kBinaryMagic || head.length != payload.size() || head.checksum != fnv1a(payload)) {
        return false;
    }
    program_ = glCreateProgram();
    glProgramBinary(program_, head.format, payload.data(), static_cast<GLsizei>(payload.size()));
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    // A driver may refuse a binary, for example after an update. program_ goes back to 0 and
    // build() compiles from source.
    if (!ok) {
        glDeleteProgram(program_);
        program_ = 0;
    }
    return ok != 0;
}

void ShaderProgram::keep(const std::string& key) const {
    GLint length = 0;
    glGetProgramiv(program_, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) {
        return;
    }
    std::vector<std::uint8_t> bytes(sizeof(BinaryHeader) + static_cast<std::size_t>(length));
    GLenum format = 0;
    GLsizei written = 0;
    glGetProgramBinary(program_, length, &written, &format, bytes.data() + sizeof(BinaryHeader));
    if (written <= 0) {
        return;
    }
    // GL may write fewer bytes than it announced. The spare tail has to go, because load()
    // compares the stored length with what follows the header.
    bytes.resize(sizeof(BinaryHeader) + static_cast<std::size_t>(written));
    const std::string_view payload(reinterpret_cast<const char*>(bytes.data()) + sizeof(BinaryHeader),
                                   static_cast<std::size_t>(written));
    const BinaryHeader head{kBinaryMagic, format, static_cast<std::uint32_t>(written), fnv1a(payload)};
    std::memcpy(bytes.data(), &head, sizeof head);
    binaryCache().write(key, kBinaryVersion, "bin", bytes);
}

ShaderProgram::~ShaderProgram() {
    if (program_) {
        glDeleteProgram(program_);
    }
}

bool ShaderProgram::build(std::string_view name, const char* vertexSource, const char* fragmentSource,
                          std::string& error) {
    const bool cached = binaryCache().enabled();
    const std::string key = cached ? binaryKey(name, vertexSource, fragmentSource) : std::string();
    fromCache_ = cached && load(key);
    if (fromCache_) {
        return true;
    }
    std::string why;
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, why);
    // Skipped when the vertex stage fails, so `why` keeps that stage's message.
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
    // Deleting an attached shader just marks it; GL frees it along with the program, on success
    // and failure alike.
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
    if (cached) {
        keep(key);
    }
    return true;
}

int ShaderProgram::uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) {
        return it->second;
    }
    // A name the program does not use gives -1, which is kept too and which glUniform calls
    // ignore.
    int loc = glGetUniformLocation(program_, name);
    uniforms_.emplace(name, loc);
    return loc;
}

} // namespace furrow
