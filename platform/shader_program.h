#pragma once
// A linked GL program made from one vertex and one fragment source. The
// sources are written once, without a #version line: the header for the
// running GL (desktop 3.3 core or ES 3) is put in front here.

#include <string>
#include <string_view>

#include "core/result.h"
#include "platform/gl.h"

namespace he {

enum class GlFlavour { Desktop, ES };

// Which GL the current context is, from its version string.
GlFlavour current_gl_flavour();
// The lines that start every shader for that GL.
std::string shader_header(GlFlavour flavour);

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links for the current context, or gives the compiler's message.
    Result<void> build(std::string_view vertex, std::string_view fragment);
    // Binds the program.
    void use() const { glUseProgram(id_); }
    // Location of a uniform (-1 when the program has none by that name, which GL ignores).
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }
    GLuint id() const { return id_; }

private:
    GLuint id_ = 0;
};

}  // namespace he
