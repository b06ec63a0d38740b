// The control schemes' rooms played through the runner with real touch
// timelines: each opens from the menu's Controls column and leads back, and
// in each the touches walk and look as the scheme says.

#include <gmock/gmock.h>

#include <fstream>
#include <string>
#include <vector>

#include "content/story_dump.h"
#include "support/temp_dir.h"

namespace he {
namespace {

using json = nlohmann::json;
using testing::complaints;
using testing::dumped_fields;
using testing::position_of;

const std::string kControlFixtures = std::string(HE_TEST_DATA) + "/controls/fixtures/";

// A run of the game's build list from `index` for `seconds` under a timeline file.
json run_scheme(int index, double seconds, const std::string& timeline) {
    return testing::run_and_dump({"--build", testing::kBuildList, "--index", std::to_string(index), "--seconds",
                                  std::to_string(seconds), "--timeline", timeline});
}

float yaw_of(const json& dump, const std::string& path) {
    return testing::dumped_object(dump, path)["euler_angles"][1].get<float>();
}

size_t lines_saying(const json& dump, const std::string& text) {
    size_t n = 0;
    for (const json& line : dump["log"]) n += line["text"] == text;
    return n;
}

TEST(ControlScenes, EachSchemeOpensFromTheMenusControlsColumnAndLeadsBack) {
    struct Row {
        const char* button;
        float y;  // the button's screen height; the column stands at x 140
        const char* scene;
    };
    const Row rows[] = {{"Joystick", 480, "controls_joystick"}, {"Touch", 420, "controls_touch"},
                        {"Split", 360, "controls_fps"},        {"Pads", 300, "controls_pads"},
                        {"Gaze", 240, "controls_gaze"}};
    const std::string dir = testing::unique_temp_dir();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.button);
        // Tap the mode sign (it shows the modes and the column), tap the scheme, then Back (top left).
        const std::string timeline = dir + r.button + ".json";
        std::ofstream(timeline) << json{{"events",
                                         {{{"at", 0.2}, {"touch", 0}, {"down", {640, 300}}},
                                          {{"at", 0.25}, {"touch", 0}, {"up", true}},
                                          {{"at", 0.5}, {"touch", 1}, {"down", {140, r.y}}},
                                          {{"at", 0.55}, {"touch", 1}, {"up", true}},
                                          {{"at", 1.0}, {"touch", 2}, {"down", {100, 670}}},
                                          {{"at", 1.05}, {"touch", 2}, {"up", true}}}}}
                                        .dump();
        const json there = run_scheme(0, 0.9, timeline);
        EXPECT_EQ(there["scene"], r.scene);
        EXPECT_EQ(complaints(there), std::vector<std::string>{});
        const json back = run_scheme(0, 1.2, timeline);
        EXPECT_EQ(back["scene"], "menu");
        EXPECT_EQ(complaints(back), std::vector<std::string>{});
    }
}

TEST(ControlScenes, TheJoystickWalkerWalksWhileItsStickIsPushed) {
    const std::string timeline = kControlFixtures + "joystick_walk.json";
    const json held = run_scheme(7, 1.0, timeline);
    EXPECT_TRUE(dumped_fields(held, "Canvas/Stick", "MyJoystick")["started"].get<bool>());
    EXPECT_EQ(dumped_fields(held, "Canvas/FixedStick", "FixedJoystick")["input"], json::array({1.0, 0.0}));
    const json walked = run_scheme(7, 1.4, timeline);
    const json later = run_scheme(7, 1.8, timeline);
    // About 2.5 units a second for a second, straight ahead (+z), through nothing in the way.
    const Vec3 at = position_of(walked, "Walker");
    EXPECT_NEAR(at.z, -3.0f + 2.5f * 1.0f, 0.2f);
    EXPECT_NEAR(at.x, 0.0f, 1e-4f);
    EXPECT_EQ(position_of(later, "Walker"), at);  // released: it stands
    EXPECT_EQ(dumped_fields(walked, "Canvas/FixedStick", "FixedJoystick")["input"], json::array({0.0, 0.0}));
    EXPECT_EQ(complaints(later), std::vector<std::string>{});
}

TEST(ControlScenes, TheTouchFieldLooksTheHoldButtonWalksAndThePadTurnsTheStatue) {
    const std::string timeline = kControlFixtures + "touch_walk.json";
    const json walked = run_scheme(8, 1.25, timeline);
    // 100 px of the look field at 0.25 degrees per pixel, read at list index 1 (the second finger).
    EXPECT_NEAR(yaw_of(walked, "Player"), 25.0f, 0.5f);
    const Vec3 at = position_of(walked, "Player");
    EXPECT_GT(at.z, -4.0f + 1.5f);  // about two units forward in the second it was held
    EXPECT_GT(at.x, 0.1f);          // bending right once the look turned it
    EXPECT_NEAR(yaw_of(walked, "Statue"), 180.0f, 1e-3f);
    const json turned = run_scheme(8, 2.0, timeline);
    EXPECT_EQ(position_of(turned, "Player"), at);
    // The pad turns the statue by the finger's 60 px only, not by the look finger's earlier drag.
    EXPECT_NEAR(yaw_of(turned, "Statue"), 240.0f, 0.5f);
    EXPECT_FALSE(dumped_fields(turned, "Canvas/Touchpad", "MyRotationTouchpad")["istouchpadactive"].get<bool>());
    EXPECT_EQ(complaints(turned), std::vector<std::string>{});
}

TEST(ControlScenes, TheSplitScreenControllerWalksLooksAndLogsEachTrackedFrame) {
    const json dump = run_scheme(9, 1.5, kControlFixtures + "split_walk.json");
    // The right finger is tracked from its touch-down frame (12) up to its lift frame (36).
    EXPECT_EQ(lines_saying(dump, "Rotating"), 24u);
    EXPECT_EQ(lines_saying(dump, "Moving"), 60u);  // frames 6 to 65
    EXPECT_EQ(lines_saying(dump, "Stopped tracking right finger"), 1u);
    EXPECT_EQ(lines_saying(dump, "Stopped tracking left finger"), 1u);
    EXPECT_GT(yaw_of(dump, "Player"), 5.0f);
    EXPECT_GT(position_of(dump, "Player").z, -4.0f + 1.0f);
    EXPECT_EQ(complaints(dump), std::vector<std::string>{});
}

TEST(ControlScenes, TheVirtualStickWalksAndTheLookPadTurns) {
    const std::string timeline = kControlFixtures + "pads_walk.json";
    const json walked = run_scheme(10, 1.25, timeline);
    // The knob held 96 px up (0.4 of the stick) at 0.025 units per pixel a second.
    EXPECT_NEAR(position_of(walked, "Player").z, -4.0f + 2.4f * 0.95f, 0.15f);
    EXPECT_NEAR(yaw_of(walked, "Player"), 0.0f, 1e-3f);
    const json looked = run_scheme(10, 2.0, timeline);
    const json later = run_scheme(10, 2.3, timeline);
    const float yaw = yaw_of(looked, "Player");
    EXPECT_GT(yaw, 5.0f);
    EXPECT_LT(yaw, 90.0f);
    EXPECT_FLOAT_EQ(yaw_of(later, "Player"), yaw);  // the drag ended: the look values are 0
    EXPECT_EQ(position_of(looked, "Player"), position_of(walked, "Player"));
    EXPECT_EQ(complaints(later), std::vector<std::string>{});
}

TEST(ControlScenes, AGazedButtonGrowsAndTakesTheTriggerWhichOtherwiseWalks) {
    const std::string timeline = kControlFixtures + "gaze_walk.json";
    const std::string cap = "Buttons/Middle/Cap";
    const json pressed = run_scheme(11, 0.4, timeline);
    EXPECT_TRUE(dumped_fields(pressed, "Player/Camera", "PlayerReticle")["gazing"].get<bool>());
    EXPECT_TRUE(testing::shown(pressed, "Canvas/Reticle/Ring"));
    EXPECT_NEAR(testing::dumped_object(pressed, cap)["scale"][0].get<float>(), 0.44f, 1e-5f);
    EXPECT_THAT(dumped_fields(pressed, cap, "MeshRenderer")["material"].dump(), ::testing::HasSubstr("Pressed"));
    EXPECT_FALSE(dumped_fields(pressed, "Player", "FPSController")["moving"].get<bool>());
    const json released = run_scheme(11, 0.7, timeline);
    EXPECT_THAT(dumped_fields(released, cap, "MeshRenderer")["material"].dump(), ::testing::HasSubstr("Released"));
    EXPECT_EQ(position_of(released, "Player"), Vec3(0, 0, -3));
    // Turned left off the button, it shrinks back; the trigger then walks the way the view faces.
    const json walked = run_scheme(11, 3.5, timeline);
    EXPECT_NEAR(testing::dumped_object(walked, cap)["scale"][0].get<float>(), 0.4f, 1e-5f);
    EXPECT_FALSE(dumped_fields(walked, "Player/Camera", "PlayerReticle")["gazing"].get<bool>());
    const Vec3 at = position_of(walked, "Player");
    EXPECT_LT(at.x, -0.5f);
    EXPECT_EQ(complaints(walked), std::vector<std::string>{});
}

}  // namespace
}  // namespace he
