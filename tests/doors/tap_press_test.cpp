// On a touch screen a tap that no screen control takes is the primary mouse
// button (key 323) going down, so the door ray's action key works by touch.
// Played through the runner with real touches in a timeline.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/run_dump.h"

namespace he {
namespace {

const std::string kTapFixtures = std::string(HE_TEST_DATA) + "/doors/fixtures/";

struct TapCase {
    const char* name;
    const char* timeline;
    bool open;  // the door after the run
};
void PrintTo(const TapCase& c, std::ostream* os) { *os << c.timeline; }

class TapPress : public ::testing::TestWithParam<TapCase> {};

TEST_P(TapPress, ATapOnNoControlPressesTheDoorRaysActionKey) {
    const TapCase c = GetParam();
    const nlohmann::json dump = testing::run_and_dump(
        {"--scene", kTapFixtures + "tap_door.json", "--timeline", kTapFixtures + c.timeline, "--seconds", "1.5"});
    EXPECT_EQ(testing::dumped_fields(dump, "Door", "BasicDoorController")["doorOpen"], c.open);
    EXPECT_TRUE(dump["log"].empty()) << dump["log"].dump();
}

INSTANTIATE_TEST_SUITE_P(Timelines, TapPress,
                         ::testing::Values(TapCase{"OneTapOpens", "tap_once.json", true},
                                           TapCase{"AButtonPressIsNoTap", "tap_then_control.json", true},
                                           TapCase{"LiftedAndTappedAgainCloses", "tap_twice.json", false},
                                           TapCase{"ASecondFingerIsNoSecondPress", "hold_and_tap.json", true}),
                         [](const ::testing::TestParamInfo<TapCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace he
