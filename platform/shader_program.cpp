/*
 * Builds a GL program from a vertex and a fragment source, putting the header for the running GL
 * in front of each. It needs a current context throughout. A failed build gives back the
 * compiler's or linker's message, frees what it made and leaves the previous program in use.
 */
#include "platform/shader_program.h"

#include <cstring>
#include <vector>

namespace he {

GlFlavour current_gl_flavour() {
    const auto* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // Without a version string the answer is Desktop.
    return v && std::strstr(v, "OpenGL ES") ? GlFlavour::ES : GlFlavour::Desktop;
}

std::string shader_header(GlFlavour flavour) {
    // ES has no default precision for shadow samplers, nor for floats in fragment shaders, so they
    // are declared here.
    if (flavour == GlFlavour::ES) return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
    return "#version 330 core\n";
}

namespace {
// Shaders and programs keep their compiler's message the same way, through two different pairs of calls.
template <class GetIv, class GetLog>
std::string info_log(GLuint id, GetIv get_iv, GetLog get_log) {
    GLint length = 0;
    get_iv(id, GL_INFO_LOG_LENGTH, &length);
    // One extra zero byte keeps the text terminated even when the length is 0.
    std::vector<char> log(static_cast<size_t>(length) + 1, '\0');
    get_log(id, length, nullptr, log.data());
    return log.data();
}

Result<GLuint> compile(GLenum stage, const std::string& source) {
    GLuint s = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The log must be read before the shader is deleted.
        std::string log = info_log(s, glGetShaderiv, glGetShaderInfoLog);
        glDeleteShader(s);
        return failure(std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log);
    }
    return s;
}
}  // namespace

ShaderProgram::~ShaderProgram() {
    if (id_) glDeleteProgram(id_);
}

Result<void> ShaderProgram::build(std::string_view vertex, std::string_view fragment) {
    const std::string header = shader_header(current_gl_flavour());
    const Result<GLuint> vertex_shader = compile(GL_VERTEX_SHADER, header + std::string(vertex));
    if (!vertex_shader) return vertex_shader.problem();
    const GLuint vs = *vertex_shader;
    const Result<GLuint> fragment_shader = compile(GL_FRAGMENT_SHADER, header + std::string(fragment));
    if (!fragment_shader) {
        glDeleteShader(vs);
        return fragment_shader.problem();
    }
    const GLuint fs = *fragment_shader;
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // The linked program no longer needs its shaders; while attached they are only marked, and go
    // when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        std::string log = info_log(p, glGetProgramiv, glGetProgramInfoLog);
        glDeleteProgram(p);
        return failure(std::string("link: ") + log);
    }
    // The old program goes only after the new one has linked. Uniform locations taken from it must
    // be looked up again.
    if (id_) glDeleteProgram(id_);
    id_ = p;
    return {};
}

}  // namespace he
