// A mix of lights whose program does not build is said once, and its shapes
// are still drawn, by the plainest program, instead of vanishing with an
// error every frame.

#include "core/log.h"
#include "offscreen_fixture.h"
#include "platform/lit_programs.h"

namespace he {
namespace {

using LitProgramsTest = testing::OffscreenTest;

TEST_F(LitProgramsTest, AMixWhoseProgramDoesNotBuildIsSaidOnceAndFallsBackToThePlainestProgram) {
    LitPrograms programs;
    // A shadowed spot among no spots at all: no program can be made for it.
    const LightMix impossible{0, 0, 0, true};
    const LightMix plain{};
    for (int frame = 0; frame < 3; ++frame) {
        const LitChoice choice = programs.choose(impossible, host.log());
        ASSERT_NE(choice.program, nullptr);
        EXPECT_EQ(choice.program, programs.choose(plain, host.log()).program);
        EXPECT_EQ(choice.mix.count(), 0) << "the lights the plain program is sent";
    }
    uint64_t said = 0;
    for (const LogEntry& e : host.log().entries())
        if (e.level == LogLevel::Error) said += e.repeats;
    EXPECT_EQ(said, 1u);
    EXPECT_TRUE(host.log().contains(LogLevel::Error, "0 suns, 0 points and 0 spots, one shadowed, does not build"));
    // A mix that builds is its own program.
    const LightMix one_sun{1, 0, 0, false};
    const LitChoice sun = programs.choose(one_sun, host.log());
    EXPECT_NE(sun.program, programs.choose(plain, host.log()).program);
    EXPECT_EQ(sun.mix.suns, 1);
}

}  // namespace
}  // namespace he
