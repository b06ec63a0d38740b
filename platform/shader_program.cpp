#include "platform/shader_program.h"

#include <cstring>
#include <vector>

namespace he {

GlFlavour current_gl_flavour() {
    const auto* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return v && std::strstr(v, "OpenGL ES") ? GlFlavour::ES : GlFlavour::Desktop;
}

std::string shader_header(GlFlavour flavour) {
    if (flavour == GlFlavour::ES) return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
    return "#version 330 core\n";
}

namespace {
GLuint compile(GLenum stage, const std::string& source, std::string& error) {
    GLuint s = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<size_t>(length) + 1, '\0');
        glGetShaderInfoLog(s, length, nullptr, log.data());
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

ShaderProgram::~ShaderProgram() {
    if (id_) glDeleteProgram(id_);
}

bool ShaderProgram::build(std::string_view vertex, std::string_view fragment, std::string& error) {
    const std::string header = shader_header(current_gl_flavour());
    GLuint vs = compile(GL_VERTEX_SHADER, header + std::string(vertex), error);
    if (!vs) return false;
    GLuint fs = compile(GL_FRAGMENT_SHADER, header + std::string(fragment), error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<size_t>(length) + 1, '\0');
        glGetProgramInfoLog(p, length, nullptr, log.data());
        error = std::string("link: ") + log.data();
        glDeleteProgram(p);
        return false;
    }
    if (id_) glDeleteProgram(id_);
    id_ = p;
    return true;
}

}  // namespace he
