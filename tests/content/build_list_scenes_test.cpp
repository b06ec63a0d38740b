// Every scene of the game's build list, started at its own index: it loads
// without problems, it is the scene the flow expects at that index, and ten
// seconds of it log no warning and no error.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "core/build_list.h"
#include "content/story_dump.h"

namespace he {
namespace {

using testing::complaints;
using testing::run_story;

TEST(BuildListScenes, EachIndexHoldsItsSceneAndRunsTenQuietSeconds) {
    struct Case {
        int index;
        const char* first;  // the scene the index starts
        const char* after;  // the scene ten seconds later
    };
    const Case cases[] = {
        {0, "menu", "menu"},
        {1, "intro", "game"},  // the intro moves on by itself after 2 s
        {2, "game", "game"},
        {3, "ending", "ending"},
        {4, "GhostHouse", "GhostHouse"},
        {5, "items", "items"},
        {6, "makeup", "makeup"},
        {7, "controls_joystick", "controls_joystick"},
        {8, "controls_touch", "controls_touch"},
        {9, "controls_fps", "controls_fps"},
        {10, "controls_pads", "controls_pads"},
        {11, "controls_gaze", "controls_gaze"},
        {12, "homecoming", "homecoming"},
    };
    Problems problems;
    BuildList list;
    ASSERT_TRUE(list.load(testing::kBuildList, problems)) << problems.format();
    ASSERT_EQ(list.size(), std::size(cases));

    for (const Case& c : cases) {
        SCOPED_TRACE(*list.scene_path(c.index));
        EXPECT_EQ(run_story(c.index, 1.0 / 60.0)["scene"], c.first);
        const nlohmann::json dump = run_story(c.index, 10.0);
        EXPECT_EQ(dump["scene"], c.after);
        EXPECT_NEAR(dump["time"].get<double>(), 10.0, 1e-5);  // game time ran all along
        EXPECT_EQ(complaints(dump), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace he
