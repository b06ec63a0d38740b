// The detonator works from up to AwakeDistance (6 units) away, inclusive:
// the TNT is taken and set through the screen buttons, then fired.

#include <gmock/gmock.h>

#include <ostream>

#include "runner_dump.h"

namespace he {
namespace {

using testing::DumpView;
using testing::kInteractionFixtures;
using testing::run_dump;

// Runs two fixture scenes through the runner for 50 frames under one shared timeline and checks
// the dumped state, so the scene alone decides the outcome. The TNT must end up placed in both,
// and `blows` picks how the later checks go.
struct RangeCase {
    const char* scene;
    bool blows;
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.scene; }

class TntRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(TntRange, TheRemoteWorksOnlyWithinAwakeDistance) {
    const RangeCase c = GetParam();
    const DumpView v(run_dump(kInteractionFixtures + c.scene, "tnt_range.json", 50));
    const auto& tnt = v.fields("TNTPlace", "TNT");
    EXPECT_EQ(tnt["IsPlaced"], true);
    EXPECT_FALSE(v.has("Room/TNT"));
    EXPECT_FALSE(v.shown("Room/Frame"));
    EXPECT_EQ(tnt["boomable"], c.blows);
    EXPECT_EQ(tnt["Isactive"], c.blows);
    // `has` asks whether the object still exists, `shown` only reads its active flag: a blast
    // removes the wall and the placed charge, and switches on the broken wall and the blast.
    EXPECT_EQ(v.has("Room/Wall"), !c.blows);
    EXPECT_EQ(v.has("Room/PlacedTNT"), !c.blows);
    EXPECT_EQ(v.shown("Room/WallBroken"), c.blows);
    EXPECT_EQ(v.shown("Room/Blast"), c.blows);
    EXPECT_THAT(v.problems(), ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Distances, TntRange,
                         ::testing::Values(RangeCase{"tnt_at_6_00.json", true}, RangeCase{"tnt_at_6_01.json", false}),
                         [](const ::testing::TestParamInfo<RangeCase>& info) { return info.param.blows ? "At6_00" : "At6_01"; });

}  // namespace
}  // namespace he
