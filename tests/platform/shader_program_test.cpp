// A program that does not compile or link says which stage failed and what
// the compiler said, and leaves a program that did build untouched.

#include <string>

#include "offscreen_fixture.h"
#include "platform/shader_program.h"

namespace he {
namespace {

const char* const kVertex = R"(
layout(location = 0) in vec3 a_position;
out vec3 v_place;
void main() { v_place = a_position; gl_Position = vec4(a_position, 1.0); }
)";
const char* const kFragment = R"(
in vec3 v_place;
out vec4 o_color;
void main() { o_color = vec4(v_place, 1.0); }
)";

class ShaderProgramTest : public testing::OffscreenTest {};

TEST_F(ShaderProgramTest, AFailedStageIsNamedWithTheCompilersMessage) {
    struct Case {
        const char* what;
        std::string vertex, fragment, starts;
    };
    const Case cases[] = {
        {"vertex syntax", "void main() { gl_Position = vec4(1.0) }", kFragment, "vertex shader: "},
        {"fragment type", kVertex, "out vec4 o_color; void main() { o_color = 1; }", "fragment shader: "},
        // Each stage compiles alone; only linking finds the declared function has no body.
        {"missing function", kVertex, "vec4 shade(); out vec4 o_color; void main() { o_color = shade(); }", "link: "},
    };
    for (const Case& c : cases) {
        ShaderProgram program;
        const Result<void> built = program.build(c.vertex, c.fragment);
        ASSERT_FALSE(built) << c.what;
        const std::string error = built.error();
        EXPECT_EQ(error.rfind(c.starts, 0), 0u) << c.what << ": " << error;
        EXPECT_GT(error.size(), c.starts.size() + 4) << c.what << ": the compiler's message is missing";
        EXPECT_EQ(program.id(), 0u) << c.what;
    }
}

TEST_F(ShaderProgramTest, AFailedRebuildKeepsTheProgramThatWorked) {
    ShaderProgram program;
    ASSERT_TRUE(program.build(kVertex, kFragment));
    const GLuint working = program.id();
    EXPECT_NE(working, 0u);
    EXPECT_FALSE(program.build(kVertex, "this is not a shader"));
    EXPECT_EQ(program.id(), working);
}

}  // namespace
}  // namespace he
